#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Driftwood::UI {

// Starts the program that opens web addresses. The default one spawns a process; tests and front
// ends without processes (the browser build) install their own with SetCurrent.
class UrlOpener {
public:
    virtual ~UrlOpener() = default;

    // Starts the program `argv[0]` (searched on PATH) with exactly `argv` as its argument vector,
    // never through a shell, and does not wait for it. False (with a warning) when it could not start.
    virtual bool Spawn(const std::vector<std::string>& argv) = 0;

    // The opener in use: a ProcessUrlOpener unless another was installed.
    static UrlOpener& Current();
    // Null puts the default back.
    static void SetCurrent(std::shared_ptr<UrlOpener> opener);
};

// fork + execvp, the program detached through a second fork so it is reaped at once and the
// game never waits for the browser. Exec failures come back through a close-on-exec pipe.
class ProcessUrlOpener : public UrlOpener {
public:
    bool Spawn(const std::vector<std::string>& argv) override;
};

// The desktop's opener, handed the address as its one argument.
inline constexpr const char* kDesktopOpener = "xdg-open";

// An http or https address (scheme in any case) with a host, and no spaces or control characters.
bool IsOpenableUrl(std::string_view url);

// Opens `url` with the desktop's opener through UrlOpener::Current(): {"xdg-open", url}. Any other
// address is refused with a warning. True when the opener started.
bool OpenURL(std::string_view url);

} // namespace Driftwood::UI
