#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

// The engine's log tags, one per subsystem: every engine line starts with its tag's text
// ("Nav: ", "Physics: ", ...; LogTagText). The framework writes its own "Marlin -> " lines.
enum class LogTag {
    Animation, // animation graphs, animators
    Audio,     // clips, sources, backends, the synthesizer
    Camera,    // cameras, virtual cameras, the brain
    Figure,    // procedural figures and their poses
    Nav,       // navmesh, crowd, agents
    Physics,   // colliders, triggers, the character controller, hinges
    Platform,  // the front end's backends: haptics, web addresses
    Prefs,     // the preferences store
    Render,    // meshes, renderers, particles, decals, lines, the GL renderer, screenshots
    Resources, // the resource store and its loaders
    Routine,   // routines
    Scene,     // objects, components, scenes, templates
    Tweens,    // tweens and sequences
    UI,        // canvases, rectangles, images, text, pointer input, joystick
};

// "Nav: " for LogTag::Nav, and so on.
std::string_view LogTagText(LogTag tag);

struct LogLine {
    LogLevel level;
    std::string text;
    // Where the line was written, for lines from WARDEN_FAIL_IF (null otherwise).
    const char* file = nullptr;
    int line = 0;
};

// The engine log: one process-wide sink. Lines go to stderr unless a capture is active
// (tests) or the sink is replaced (front ends).
class Log {
public:
    static void Info(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);
    static void Write(LogLevel level, std::string_view text);
    // Engine lines: the tag's text, then `text`.
    static void Info(LogTag tag, std::string_view text);
    static void Warning(LogTag tag, std::string_view text);
    static void Error(LogTag tag, std::string_view text);
    // A tagged line that also names the source file and line it comes from (WARDEN_FAIL_IF).
    static void WriteAt(LogLevel level, LogTag tag, std::string_view text, const char* file, int line);

    using Sink = std::function<void(const LogLine&)>;
    // Replaces the sink; an empty sink restores the default stderr writer.
    static void SetSink(Sink sink);
    // Lines below this level are dropped by the default stderr sink (captures see all).
    static void SetStderrLevel(LogLevel level);

private:
    static void Emit(LogLine line);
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
