#include "content/level/LevelTools.h"
#include "engine/core/Engine.h"
#include "frontends/common/AssetPaths.h"
#include "frontends/common/CommandLine.h"
#include "frontends/common/GameSession.h"
#include "frontends/common/SandboxLaunch.h"
#include "frontends/desktop/DesktopWindow.h"
#include "frontends/headless/HeadlessRun.h"
#include "game/level/MoneyManager.h"
#include "game/player/Player.h"

#include <SDL.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

// The one `warden` executable: a window where there is a display, the headless run otherwise
// (or with --headless). Only the window path starts SDL's video.

namespace {

void PrintSandboxReport(frontend::GameSession& session) {
    engine::Engine& engine = session.engine();
    std::printf("Warden sandbox report\n");
    std::printf("  scene              %s\n", engine.activeScene().name().c_str());
    std::printf("  frames             %lld\n", engine.time().frameCount);
    std::printf("  game time          %.2f s\n", engine.time().time);
    std::printf("  live components    %zu\n", engine.liveComponentCount());
    std::printf("  running routines   %zu\n", engine.routines().runningCount());
}

void PrintReport(frontend::GameSession& session) {
    engine::Engine& engine = session.engine();
    std::printf("Warden headless report\n");
    std::printf("  frames             %lld\n", engine.time().frameCount);
    std::printf("  game time          %.2f s\n", engine.time().time);
    std::printf("  active scene       %s\n", engine.activeScene().name().c_str());
    std::printf("  live components    %zu\n", engine.liveComponentCount());
    std::printf("  running routines   %zu\n", engine.routines().runningCount());
    std::printf("  saved data         %s\n", session.dataDirectory().string().c_str());
    if (auto* wallet = engine.container().Resolve<prison::MoneyManager>()) {
        std::printf("  wallet             %d\n", wallet->Money());
    }
    if (auto* player = engine.activeScene().FindObjectOfType<prison::Player>()) {
        const glm::vec3 at = player->transform().position();
        std::printf("  player position    %.2f %.2f %.2f\n", at.x, at.y, at.z);
    }
}

struct Fonts {
    std::string regular;
    std::string bold;
};

// Fonts from the assets found near the working directory or the executable; the renderer's
// own defaults (and its one log line when they are missing) otherwise.
Fonts FindFonts() {
    Fonts fonts;
    if (const auto root = frontend::FindAssetRoot()) {
        fonts.regular = (*root / "assets" / "fonts" / "DejaVuSans.ttf").string();
        fonts.bold = (*root / "assets" / "fonts" / "DejaVuSans-Bold.ttf").string();
    }
    return fonts;
}

} // namespace

int main(int argc, char** argv) {
    const auto started = std::chrono::steady_clock::now();
    const std::vector<std::string> args(argv + 1, argv + argc);
    const frontend::CommandLineResult parsed = frontend::ParseCommandLine(args);
    if (!parsed.ok()) {
        std::fprintf(stderr, "warden: %s\nTry 'warden --help'.\n", parsed.error.c_str());
        return 2;
    }
    const frontend::CommandLine& options = parsed.options;
    if (options.help) {
        std::printf("%s", frontend::UsageText("warden").c_str());
        return 0;
    }
    if (options.sandbox) {
        const frontend::SandboxLaunch launch = frontend::ResolveSandbox(*options.sandbox);
        if (launch.kind == frontend::SandboxLaunch::Kind::List) {
            std::printf("%s", launch.text.c_str());
            return 0;
        }
        if (launch.kind == frontend::SandboxLaunch::Kind::Unknown) {
            std::fprintf(stderr, "warden: %s\n", launch.text.c_str());
            return 2;
        }
    }

    if (options.checkLevel || options.renameSaveables) {
        const content::LevelToolResult tool =
            options.renameSaveables ? content::RenameSaveables(*options.renameSaveables)
                                    : content::CheckLevel(options.checkLevel->empty()
                                                              ? frontend::LevelFilePath(options)
                                                              : std::filesystem::path(*options.checkLevel));
        for (const std::string& line : tool.lines) {
            std::printf("%s\n", line.c_str());
        }
        return tool.exitCode;
    }

    frontend::GameSession session(options);
    if (!session.levelErrors().empty()) {
        for (const engine::ContentError& error : session.levelErrors()) {
            std::fprintf(stderr, "warden: %s\n", error.Message().c_str());
        }
        std::fprintf(stderr, "warden: the level file has %zu fault(s); not starting\n",
                     session.levelErrors().size());
        return 3;
    }
    engine::Engine& engine = session.engine();
    const frontend::WindowSize size = options.window.value_or(frontend::WindowSize{});
    const Fonts fonts = FindFonts();

    bool headless = options.headless;
    if (!headless && !frontend::DisplayAvailable(std::getenv("SDL_VIDEODRIVER"), std::getenv("DISPLAY"),
                                                 std::getenv("WAYLAND_DISPLAY"))) {
        std::fprintf(stderr,
                     "warden: no display (DISPLAY and WAYLAND_DISPLAY are unset); running headless\n");
        headless = true;
    }
    if (!headless) {
        frontend::WindowDef def;
        def.width = size.width;
        def.height = size.height;
        def.frames = options.frames;
        def.seconds = options.seconds;
        if (options.screenshot) {
            def.screenshotPath = *options.screenshot;
        }
        def.screenshotDirectory = session.dataDirectory();
        def.regularFontPath = fonts.regular;
        def.boldFontPath = fonts.bold;
        std::string error;
        if (auto window = frontend::DesktopWindow::Open(engine, def, error)) {
            const int code = window->Run();
            window.reset();
            SDL_Quit();
            return code;
        }
        SDL_Quit();
        std::fprintf(stderr, "warden: cannot open a window (%s); running headless\n", error.c_str());
    }

    frontend::HeadlessDef def;
    def.frames = options.frames;
    def.seconds = options.seconds;
    def.size = {size.width, size.height};
    if (options.screenshot) {
        def.screenshotPath = *options.screenshot;
    }
    def.regularFontPath = fonts.regular;
    def.boldFontPath = fonts.bold;
    const frontend::HeadlessResult result = frontend::RunHeadless(engine, def, started);
    if (options.sandbox) {
        PrintSandboxReport(session);
    } else {
        PrintReport(session);
    }
    frontend::PrintRenderReport(stdout, result);
    return result.exitCode;
}
