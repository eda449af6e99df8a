/*
 * Turns each logging call into a LogLine and sends it to exactly one destination. The public
 * writers all end in Log::Emit, which tries the innermost capture first, then an installed sink,
 * then stderr. Level filtering and the level prefix belong to the stderr path alone. LogCapture
 * objects redirect the flow just by being alive, linked through the shared capture pointer.
 */
#include "engine/core/Log.h"

#include <cstdio>

namespace engine {
namespace {

// Points at the innermost live LogCapture without owning it; outer ones are reached through
// `_previous`.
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
    // Reached only by a value outside the enumerators; having no default case lets compilers warn
    // about a missed one.
    return "";
}

} // namespace

std::string_view LogTagText(LogTag tag) {
    switch (tag) {
    case LogTag::Animation:
        return "Animation: ";
    case LogTag::Audio:
        return "Audio: ";
    case LogTag::Camera:
        return "Camera: ";
    case LogTag::Figure:
        return "Figure: ";
    case LogTag::Nav:
        return "Nav: ";
    case LogTag::Physics:
        return "Physics: ";
    case LogTag::Platform:
        return "Platform: ";
    case LogTag::Prefs:
        return "Prefs: ";
    case LogTag::Render:
        return "Render: ";
    case LogTag::Resources:
        return "Resources: ";
    case LogTag::Routine:
        return "Routine: ";
    case LogTag::Scene:
        return "Scene: ";
    case LogTag::Tweens:
        return "Tweens: ";
    case LogTag::UI:
        return "UI: ";
    }
    return "";
}

void Log::Info(std::string_view text) {
    Write(LogLevel::Info, text);
}
void Log::Warning(std::string_view text) {
    Write(LogLevel::Warning, text);
}
void Log::Error(std::string_view text) {
    Write(LogLevel::Error, text);
}

void Log::Info(LogTag tag, std::string_view text) {
    // `file` and `line` keep their defaults, null and 0, so the stderr writer adds no location.
    Emit({LogLevel::Info, std::string(LogTagText(tag)).append(text)});
}
void Log::Warning(LogTag tag, std::string_view text) {
    Emit({LogLevel::Warning, std::string(LogTagText(tag)).append(text)});
}
void Log::Error(LogTag tag, std::string_view text) {
    Emit({LogLevel::Error, std::string(LogTagText(tag)).append(text)});
}

void Log::Write(LogLevel level, std::string_view text) {
    Emit({level, std::string(text)});
}

void Log::WriteAt(LogLevel level, LogTag tag, std::string_view text, const char* file, int line) {
    Emit({level, std::string(LogTagText(tag)).append(text), file, line});
}

void Log::Emit(LogLine line) {
    // Tested before the sink and the level check, so a capture receives lines of every level and
    // nothing is printed.
    if (g_capture != nullptr) {
        g_capture->_lines.push_back(std::move(line));
        return;
    }
    if (g_sink) {
        g_sink(line);
        return;
    }
    // Relies on the enumerator order Info < Warning < Error: at Warning, Info is dropped and the
    // other two print.
    if (line.level < g_stderrLevel) {
        return;
    }
    if (line.file != nullptr) {
        std::fprintf(stderr, "%s%s (%s:%d)\n", Prefix(line.level), line.text.c_str(), line.file, line.line);
    } else {
        std::fprintf(stderr, "%s%s\n", Prefix(line.level), line.text.c_str());
    }
}

void Log::SetSink(Sink sink) {
    // An empty std::function tests false in Emit, which then falls through to stderr.
    g_sink = std::move(sink);
}
void Log::SetStderrLevel(LogLevel level) {
    g_stderrLevel = level;
}

LogCapture::LogCapture() : _previous(g_capture) {
    g_capture = this;
}
LogCapture::~LogCapture() {
    // Captures must end in the reverse order of their creation, or this would restore the wrong
    // one.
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

// Counts lines, not occurrences: "a" in the single line "banana" gives 1.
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
