#include "content/audio/SfxCatalogue.h"
#include "content/level/LevelTools.h"
#include "content/scenes/Scenes.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneReport.h"
#include "frontends/common/AssetPaths.h"
#include "frontends/common/CommandLine.h"
#include "frontends/common/ContentCheck.h"
#include "frontends/common/GameSession.h"
#include "frontends/common/HeadlessBackends.h"
#include "frontends/common/RunSummary.h"
#include "frontends/common/SandboxLaunch.h"
#include "frontends/common/SaveLogPrefsStore.h"
#include "frontends/common/ScreenshotPath.h"
#include "frontends/desktop/DesktopBackends.h"
#include "frontends/desktop/DesktopWindow.h"
#include "frontends/headless/HeadlessRun.h"
#include "game/autopilot/AutopilotSystem.h"
#include "game/autopilot/PurchaseTimeline.h"

#include <SDL.h>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <future>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

// The one `warden` executable: a window where there is a display, the headless run otherwise
// (or with --headless). Only the window path starts SDL's video.

namespace {

// The shorter report for sandbox runs: it has no saved data line and does not look for a
// PlaceholderGame.
void PrintSandboxReport(frontend::GameSession& session) {
    engine::Engine& engine = session.engine();
    std::printf("Warden sandbox report\n");
    std::printf("  scene              %s\n", engine.activeScene().name().c_str());
    std::printf("  frames             %lld\n", engine.time().frameCount);
    std::printf("  game time          %.2f s\n", engine.time().time);
    std::printf("  live components    %zu\n", engine.liveComponentCount());
    std::printf("  running routines   %zu\n", engine.routines().runningCount());
}

void PrintReport(frontend::GameSession& session, const char* kind) {
    engine::Engine& engine = session.engine();
    std::printf("Warden %s report\n", kind);
    std::printf("  frames             %lld\n", engine.time().frameCount);
    std::printf("  game time          %.2f s\n", engine.time().time);
    std::printf("  active scene       %s\n", engine.activeScene().name().c_str());
    std::printf("  live components    %zu\n", engine.liveComponentCount());
    std::printf("  running routines   %zu\n", engine.routines().runningCount());
    std::printf("  saved data         %s\n", session.dataDirectory().string().c_str());
    if (const auto* report = engine.activeScene().container().Resolve<engine::ISceneReport>()) {
        for (const engine::ReportLine& line : report->ReportLines()) {
            std::printf("  %-18s %s\n", line.label.c_str(), line.value.c_str());
        }
    }
}

// The report every run ends with: the scene's lines, then drawing and memory.
void PrintRunReport(frontend::GameSession& session, bool sandbox, const char* kind,
                    const frontend::HeadlessResult& drawn) {
    if (sandbox) {
        PrintSandboxReport(session);
    } else {
        PrintReport(session, kind);
    }
    frontend::PrintRenderReport(stdout, drawn);
}

// Writes the run's JSON summary when --report asked for it; the exit code, 1 when it failed.
int WriteSummary(frontend::GameSession& session, const frontend::CommandLine& options, int exitCode) {
    if (!options.report) {
        return exitCode;
    }
    if (const std::string why = frontend::WriteRunSummary(session.engine(), *options.report); !why.empty()) {
        std::fprintf(stderr, "warden: the report %s was not written: %s\n", options.report->c_str(),
                     why.c_str());
        return 1;
    }
    std::printf("  report             %s\n", options.report->c_str());
    return exitCode;
}

// Writes the autopilot's timeline when --timeline asked for it; the exit code, 1 when it failed.
int WriteTimeline(engine::Engine& engine, const frontend::CommandLine& options, int exitCode) {
    if (!options.timeline) {
        return exitCode;
    }
    const prison::PurchaseTimeline* timeline = engine.System<prison::AutopilotSystem>().timeline();
    const std::string csv = timeline != nullptr ? timeline->Csv() : "seconds,event,zone,price,wallet,piles\n";
    std::FILE* out = std::fopen(options.timeline->c_str(), "wb");
    bool written = out != nullptr && std::fwrite(csv.data(), 1, csv.size(), out) == csv.size();
    written = out != nullptr && std::fclose(out) == 0 && written;
    if (!written) {
        std::fprintf(stderr, "warden: the timeline %s was not written: %s\n", options.timeline->c_str(),
                     std::strerror(errno));
        return 1;
    }
    std::printf("  timeline           %s\n", options.timeline->c_str());
    return exitCode;
}

// The autopilot's progress line once per game minute, with the frames per real second since the
// last one, and a line at every change of the tutorial's stage.
class ProgressLines {
public:
    explicit ProgressLines(engine::Engine& engine) : _engine(engine) {}
    void AfterFrame() {
        // Every stage the tutorial enters, so a run's output shows where it resumed.
        if (const std::string stage = _engine.System<prison::AutopilotSystem>().TutorialStage();
            stage != _stage) {
            std::printf("autopilot  tutorial %s at %.1f s\n", stage.c_str(), _engine.time().time);
            std::fflush(stdout);
            _stage = stage;
        }
        if (_engine.time().time < _nextMinute) {
            return;
        }
        const auto now = std::chrono::steady_clock::now();
        const double real = std::chrono::duration<double>(now - _since).count();
        const double fps = real > 0 ? static_cast<double>(_engine.time().frameCount - _frames) / real : 0;
        std::printf("autopilot  %s\n", _engine.System<prison::AutopilotSystem>().ProgressLine(fps).c_str());
        std::fflush(stdout);
        _nextMinute += 60.0;
        _since = now;
        _frames = _engine.time().frameCount;
    }

private:
    engine::Engine& _engine;
    double _nextMinute = 60.0;
    std::string _stage = "-";
    std::chrono::steady_clock::time_point _since = std::chrono::steady_clock::now();
    long long _frames = 0;
};

// The soak's verdict: one line on stdout when every invariant held, the broken one on stderr
// (exit code 4) when not.
int SoakVerdict(engine::Engine& engine, const frontend::CommandLine& options, int exitCode) {
    if (!options.soak) {
        return exitCode;
    }
    const prison::AutopilotSystem& autopilot = engine.System<prison::AutopilotSystem>();
    if (const auto& failure = autopilot.failure()) {
        std::fprintf(stderr, "warden: soak: %s (frame %lld, seed %llu)\n", failure->what.c_str(),
                     failure->frame, static_cast<unsigned long long>(options.seed.value_or(1)));
        return 4;
    }
    std::printf("  soak               %lld frames checked, every invariant held\n",
                autopilot.checkedFrames());
    std::printf("  steady state       %s\n", autopilot.steadyState().Summary().c_str());
    return exitCode;
}

// Empty when `path` can be appended to (made when missing); else why not.
std::string CheckAppendable(const std::string& path) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) {
        return std::strerror(errno);
    }
    ::close(fd);
    return {};
}

// The backends with their saved data logged to --save-log's file, when asked for.
engine::PlatformBackends WithSaveLog(engine::PlatformBackends backends, const engine::Engine& engine,
                                     const frontend::CommandLine& options) {
    if (!options.saveLog || backends.prefs == nullptr) {
        return backends;
    }
    std::string error;
    auto logged = frontend::SaveLogPrefsStore::Open(std::move(backends.prefs), *options.saveLog, error);
    if (logged == nullptr) {
        // Checked before the run; a file that went away since is said and the run goes on unlogged.
        std::fprintf(stderr, "warden: the save log %s cannot be written: %s\n", options.saveLog->c_str(),
                     error.c_str());
        return backends;
    }
    logged->SetClock([&engine] { return engine.time().time; });
    backends.prefs = std::move(logged);
    return backends;
}

struct Fonts {
    std::string regular;
    std::string bold;
};

// Fonts from the assets found near the working directory or the executable; the renderer's
// own defaults (and its one log line when they are missing) otherwise.
Fonts FindFonts() {
    Fonts fonts;
    // Without an asset root both strings stay empty, which RunHeadless takes as a request to leave
    // the renderer's paths alone. The paths are only joined here, not checked for existing files.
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
        std::fprintf(stderr, "warden: %s; 'warden --help' lists the options\n", parsed.error.c_str());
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

    // Before any frame: a run of minutes should not end in "not written".
    if (options.screenshot) {
        if (const std::string why = frontend::CheckScreenshotPath(*options.screenshot); !why.empty()) {
            std::fprintf(stderr, "warden: the screenshot %s was not written: %s; nothing was run\n",
                         options.screenshot->c_str(), why.c_str());
            return 1;
        }
    }

    // The game's sounds are rendered while the window opens and the level is read (the sandbox
    // plays none); the session's catalogue waits for them.
    std::future<void> synthesis;
    if (!options.sandbox) {
        synthesis = content::StartSfxSynthesis();
    }
    if (options.report) {
        if (const std::string why = frontend::CheckScreenshotPath(*options.report); !why.empty()) {
            std::fprintf(stderr, "warden: the report %s cannot be written: %s; nothing was run\n",
                         options.report->c_str(), why.c_str());
            return 1;
        }
    }

    if (options.timeline) {
        if (const std::string why = frontend::CheckScreenshotPath(*options.timeline); !why.empty()) {
            std::fprintf(stderr, "warden: the timeline %s cannot be written: %s; nothing was run\n",
                         options.timeline->c_str(), why.c_str());
            return 1;
        }
    }

    if (options.saveLog) {
        if (const std::string why = CheckAppendable(*options.saveLog); !why.empty()) {
            std::fprintf(stderr, "warden: the save log %s cannot be written: %s; nothing was run\n",
                         options.saveLog->c_str(), why.c_str());
            return 1;
        }
    }

    const frontend::WindowSize size = options.window.value_or(frontend::WindowSize{});
    const Fonts fonts = FindFonts();

    bool headless = options.headless;
    if (!headless && !frontend::DisplayAvailable(std::getenv("SDL_VIDEODRIVER"), std::getenv("DISPLAY"),
                                                 std::getenv("WAYLAND_DISPLAY"))) {
        std::fprintf(stderr,
                     "warden: no display (DISPLAY and WAYLAND_DISPLAY are unset); running headless\n");
        headless = true;
    }
    // The window opens before the first scene, so the game starts on the desktop's backends; a
    // window that cannot open leaves the run headless, on the headless backends.
    std::unique_ptr<frontend::DesktopWindow> window;
    frontend::GameSession session(
        options, [&](engine::Engine& engine, const std::filesystem::path& dataDirectory) {
            if (!headless) {
                frontend::WindowDef def;
                def.width = size.width;
                def.height = size.height;
                def.frames = options.frames;
                def.seconds = options.seconds;
                if (options.screenshot) {
                    def.screenshotPath = *options.screenshot;
                }
                def.screenshotDirectory = dataDirectory;
                def.regularFontPath = fonts.regular;
                def.boldFontPath = fonts.bold;
                def.started = started;
                def.timedSceneName = content::kGameScene;
                std::string error;
                window = frontend::DesktopWindow::Open(engine, def, error);
                if (window != nullptr) {
                    return WithSaveLog(frontend::DesktopBackends(dataDirectory, window->rumble()), engine,
                                       options);
                }
                SDL_Quit();
                std::fprintf(stderr, "warden: cannot open a window (%s); running headless\n", error.c_str());
            }
            return WithSaveLog(frontend::HeadlessBackends(dataDirectory), engine, options);
        });
    engine::Engine& engine = session.engine();
    // Every fault of the content files and of the level file, then stop.
    const int contentCode = frontend::CheckContent(engine, stderr);
    const int levelCode = frontend::ReportContentErrors(session.levelErrors(), stderr);
    if (contentCode != 0 || levelCode != 0) {
        window.reset();
        SDL_Quit();
        return frontend::kBadContentExitCode;
    }
    if (options.autopilot && !options.sandbox) {
        engine.System<prison::AutopilotSystem>().SetSoak(options.soak);
        engine.System<prison::AutopilotSystem>().SetMemoryReader(frontend::ResidentMemoryMiB);
    }
    if (window != nullptr) {
        frontend::HeadlessResult drawn; // what the window drew, for the same report lines
        drawn.exitCode = window->Run();
        drawn.renderer = window->glVersion();
        drawn.firstFrameMs = window->firstFrameMs();
        drawn.firstTimedSceneFrameMs = window->firstTimedSceneFrameMs();
        if (options.screenshot && drawn.exitCode == 0) {
            drawn.screenshot = *options.screenshot;
        }
        window.reset();
        SDL_Quit();
        PrintRunReport(session, options.sandbox.has_value(), "window", drawn);
        return SoakVerdict(engine, options,
                           WriteTimeline(engine, options, WriteSummary(session, options, drawn.exitCode)));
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
    def.timedSceneName = content::kGameScene;
    ProgressLines progress(engine);
    if (options.frameRate) {
        def.frameSeconds = 1.0f / static_cast<float>(*options.frameRate);
    }
    if (options.autopilot && !options.sandbox) {
        if (!options.frameRate) {
            def.frameSeconds = 1.0f / 30.0f;
        }
        // Unpaced play of many minutes: only the picture at its end is drawn.
        def.drawEveryFrame = false;
        def.afterFrame = [&progress] {
            progress.AfterFrame();
        };
    }
    const frontend::HeadlessResult result = frontend::RunHeadless(engine, def, started);
    PrintRunReport(session, options.sandbox.has_value(), "headless", result);
    return SoakVerdict(engine, options,
                       WriteTimeline(engine, options, WriteSummary(session, options, result.exitCode)));
}
