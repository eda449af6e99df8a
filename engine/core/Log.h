#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

// The engine log: one process-wide sink. Lines go to stderr unless a capture is active
// (tests) or the sink is replaced (front ends).
class Log {
public:
    static void Info(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);
    static void Write(LogLevel level, std::string_view text);

    using Sink = std::function<void(const LogLine&)>;
    // Replaces the sink; an empty sink restores the default stderr writer.
    static void SetSink(Sink sink);
    // Lines below this level are dropped by the default stderr sink (captures see all).
    static void SetStderrLevel(LogLevel level);
};

// Collects every log line while alive, in order; nests (the innermost capture wins).
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogLine>& Lines() const { return _lines; }
    // True when some captured line contains `fragment` (at `level`, when given).
    bool Contains(std::string_view fragment) const;
    bool Contains(LogLevel level, std::string_view fragment) const;
    int Count(std::string_view fragment) const;
    void Clear() { _lines.clear(); }

private:
    friend class Log;
    std::vector<LogLine> _lines;
    LogCapture* _previous = nullptr;
};

} // namespace engine
