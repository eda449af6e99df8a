#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/resources/ContentError.h"
#include "engine/ui/BackButton.h"
#include "frontends/common/CommandLine.h"
#include "frontends/common/ContentCheck.h"
#include "frontends/common/GameSession.h"
#include "frontends/common/SandboxLaunch.h"
#include "frontends/web/WebBackends.h"
#include "frontends/web/WebPage.h"

#include <cmath>
#include <cstdio>
#include <emscripten/emscripten.h>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

// The browser's `warden`: the page passes the arguments (from its address: none for the game,
// ?sandbox=NAME for a sandbox scene, ?seed=N), the game runs on the page's animation frames after
// main returns.

namespace {

// The page shows `text` instead of the game (frontends/web/page.js).
EM_JS(void, warden_show_failure, (const char* text), {
    if (Module.wardenShowFailure) {
        Module.wardenShowFailure(UTF8ToString(text));
    }
});

// Lives as long as the page: the animation frames call into it after main has returned.
struct Running {
    std::unique_ptr<frontend::GameSession> session;
    std::unique_ptr<frontend::WebPage> page;
};
Running* running = nullptr;

engine::Engine* RunningEngine() {
    return running != nullptr && running->session != nullptr ? &running->session->engine() : nullptr;
}

} // namespace

// Hooks for the browser tests (tests/web) and the page: read the game's state, touch its saved data.
extern "C" {

// Frames the engine has run.
EMSCRIPTEN_KEEPALIVE double warden_frame_count() {
    engine::Engine* engine = RunningEngine();
    return engine != nullptr ? static_cast<double>(engine->time().frameCount) : 0.0;
}

// Axis 0, 1 or 2 of the world position of the active scene's object `name`; NaN when none.
EMSCRIPTEN_KEEPALIVE double warden_object_position(const char* name, int axis) {
    engine::Engine* engine = RunningEngine();
    engine::GameObject* object = engine != nullptr ? engine->activeScene().Find(name) : nullptr;
    if (object == nullptr || axis < 0 || axis > 2) {
        return std::nan("");
    }
    return object->transform().position()[axis];
}

// 1 when the active scene's object `name` is active in the hierarchy, 0 when it is not, -1 when
// there is none.
EMSCRIPTEN_KEEPALIVE int warden_object_active(const char* name) {
    engine::Engine* engine = RunningEngine();
    engine::GameObject* object = engine != nullptr ? engine->activeScene().Find(name) : nullptr;
    if (object == nullptr) {
        return -1;
    }
    return object->activeInHierarchy() ? 1 : 0;
}

// The active scene's name ("Game" for the game, "sandbox/NAME" for a sandbox scene).
EMSCRIPTEN_KEEPALIVE const char* warden_scene_name() {
    engine::Engine* engine = RunningEngine();
    return engine != nullptr ? engine->activeScene().name().c_str() : "";
}

EMSCRIPTEN_KEEPALIVE void warden_prefs_set_int(const char* key, int value) {
    if (engine::Engine* engine = RunningEngine()) {
        engine->prefs().SetInt(key, value);
    }
}

EMSCRIPTEN_KEEPALIVE int warden_prefs_get_int(const char* key, int defaultValue) {
    engine::Engine* engine = RunningEngine();
    return engine != nullptr ? engine->prefs().GetInt(key, defaultValue) : defaultValue;
}

// The browser's back (the page's history guard was popped): 1 when the game took it (an open panel
// closed), 0 when the page should go back as usual.
EMSCRIPTEN_KEEPALIVE int warden_back() {
    engine::Engine* engine = RunningEngine();
    return engine != nullptr && engine->System<engine::BackButton>().Press() ? 1 : 0;
}

// Milliseconds per frame over `frames` frames run at once (WebPage::MeasureFrames); -1 before start.
EMSCRIPTEN_KEEPALIVE double warden_measure_frames(int frames, int render) {
    if (running == nullptr || running->page == nullptr) {
        return -1.0;
    }
    return running->page->MeasureFrames(frames, render != 0);
}

// Distinct colours among every `step`-th pixel of the last frame (WebPage::DistinctColours).
EMSCRIPTEN_KEEPALIVE int warden_frame_colours(int step) {
    return running != nullptr && running->page != nullptr ? running->page->DistinctColours(step) : 0;
}

} // extern "C"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    frontend::CommandLineResult parsed = frontend::ParseCommandLine(args);
    if (!parsed.ok()) {
        warden_show_failure(("Warden: " + parsed.error).c_str());
        return 2;
    }
    frontend::CommandLine& options = parsed.options;
    if (options.sandbox) {
        const frontend::SandboxLaunch launch = frontend::ResolveSandbox(*options.sandbox);
        if (launch.kind != frontend::SandboxLaunch::Kind::Scene) {
            warden_show_failure(("Warden: " + launch.text).c_str());
            return 2;
        }
    }
    running = new Running();
    // The page's WebGL context comes first, so the first scene loads with the renderer there;
    // without one the game still runs on the page's backends, and the page says why it shows nothing.
    std::string error;
    running->session = std::make_unique<frontend::GameSession>(
        options, [&](engine::Engine& engine, const std::filesystem::path&) {
            running->page = frontend::WebPage::Open(engine, error);
            return frontend::WebBackends();
        });
    const std::vector<engine::ContentError>& faults = running->session->levelErrors();
    if (!faults.empty()) {
        std::string text = "Warden cannot start: the level file has faults:";
        for (const engine::ContentError& fault : faults) {
            engine::Log::Error("Web: " + fault.Message());
            text += "\n" + fault.Message();
        }
        running->page.reset();
        warden_show_failure(text.c_str());
        return frontend::kBadContentExitCode;
    }
    if (running->page == nullptr) {
        engine::Log::Error("Web: " + error);
        warden_show_failure(("Warden cannot start: " + error + ".").c_str());
        return 1;
    }
    running->page->Start();
    return 0;
}
