#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Opens web addresses in the player's browser: the platform side of Engine::OpenURL, installed
// by the front end (the desktop spawns its opener; the browser build opens a tab). Called on the
// main thread only.
class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    // Opens `url`, already checked by IsOpenableUrl. True when the opener started; a failure is
    // reported by the opener itself.
    virtual bool Open(const std::string& url) = 0;
};

// An http or https address (scheme in any case) with a host, and no spaces or control characters.
bool IsOpenableUrl(std::string_view url);

// Remembers every address it is asked to open, in order, and opens nothing: for tests.
class RecordingUrlOpener final : public UrlOpener {
public:
    bool Open(const std::string& url) override {
        opened.push_back(url);
        return true;
    }
    std::vector<std::string> opened;
};

} // namespace engine
