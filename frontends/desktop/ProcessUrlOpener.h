#pragma once

#include "engine/platform/UrlOpener.h"

#include <string>
#include <vector>

namespace frontend {

// The desktop's opener, handed the address as its one argument.
inline constexpr const char* kDesktopOpener = "xdg-open";

// Opens web addresses with the desktop's opener: {"xdg-open", url}, spawned as a process with an
// argument vector, never through a shell, and never waited for.
class ProcessUrlOpener final : public engine::UrlOpener {
public:
    bool Open(const std::string& url) override;

    // Starts the program `argv[0]` (searched on PATH) with exactly `argv` as its argument vector:
    // fork + execvp, detached through a second fork so it is reaped at once and the game never
    // waits. Exec failures come back through a close-on-exec pipe. False (with a warning) when it
    // could not start.
    static bool Spawn(const std::vector<std::string>& argv);
};

} // namespace frontend
