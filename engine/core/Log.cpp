/*
 * Routes each log line to exactly one destination. Info, Warning and Error all go through Write,
 * which tries the innermost LogCapture first, then a replaced sink, then stderr. Captures form a
 * stack through their saved previous pointers, and all of this state is process-wide.
 */
#include "engine/core/Log.h"

#include <cstdio>

namespace engine {
namespace {

LogCapture* g_capture = nullptr;
Log::Sink g_sink;
LogLevel g_stderrLevel = LogLevel::Info;

const char* Prefix(LogLevel level) {
    switch (level) {
    case LogLevel::Info:
        return "";
    case LogLevel::Warning:
        return "warning: ";
    case LogLevel::Error:
        return "error: ";
    }
    return "";
}

} // namespace

void Log::Info(std::string_view text) {
    Write(LogLevel::Info, text);
}
void Log::Warning(std::string_view text) {
    Write(LogLevel::Warning, text);
}
void Log::Error(std::string_view text) {
    Write(LogLevel::Error, text);
}

// The level filter applies to stderr alone: with the level at Warning, an Info line is dropped
// there but still reaches a capture or a custom sink.
void Log::Write(LogLevel level, std::string_view text) {
    LogLine line{level, std::string(text)};
    if (g_capture != nullptr) {
        g_capture->_lines.push_back(std::move(line));
        return;
    }
    if (g_sink) {
        g_sink(line);
        return;
    }
    if (level >= g_stderrLevel) {
        std::fprintf(stderr, "%s%s\n", Prefix(level), line.text.c_str());
    }
}

void Log::SetSink(Sink sink) {
    g_sink = std::move(sink);
}
void Log::SetStderrLevel(LogLevel level) {
    g_stderrLevel = level;
}

// Remembers the outer capture so that the destructor can reinstate it; captures must therefore end
// in reverse order of creation.
LogCapture::LogCapture() : _previous(g_capture) {
    g_capture = this;
}
LogCapture::~LogCapture() {
    g_capture = _previous;
}

bool LogCapture::Contains(std::string_view fragment) const {
    return Count(fragment) > 0;
}

bool LogCapture::Contains(LogLevel level, std::string_view fragment) const {
    for (const LogLine& line : _lines) {
        if (line.level == level && line.text.find(fragment) != std::string::npos) {
            return true;
        }
    }
    return false;
}

// Counts lines, not occurrences: a line "aa" adds one for the fragment "a".
int LogCapture::Count(std::string_view fragment) const {
    int count = 0;
    for (const LogLine& line : _lines) {
        if (line.text.find(fragment) != std::string::npos) {
            ++count;
        }
    }
    return count;
}

} // namespace engine
