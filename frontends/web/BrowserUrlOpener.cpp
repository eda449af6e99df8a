#include "frontends/web/BrowserUrlOpener.h"

#include "engine/core/Log.h"

#include <emscripten/emscripten.h>

namespace {

// 0 when the browser threw. With "noopener" window.open returns null even for a tab it opened,
// so a pop-up blocker's refusal cannot be told apart.
EM_JS(int, warden_open_tab, (const char* url), {
    try {
        window.open(UTF8ToString(url), "_blank", "noopener");
        return 1;
    } catch (e) {
        console.error("window.open: " + e);
        return 0;
    }
});

} // namespace

namespace frontend {

bool BrowserUrlOpener::Open(const std::string& url) {
    if (warden_open_tab(url.c_str()) == 0) {
        engine::Log::Warning(engine::LogTag::Platform, "the browser did not open " + url);
        return false;
    }
    return true;
}

} // namespace frontend
