/*
 * Runs the game for a number of frames or seconds from the command line and prints a summary to
 * stdout. Help, the sandbox list and argument errors all return before a GameSession is built.
 * Otherwise the session's engine is stepped at 1/60 s and one of two reports is printed, depending
 * on whether a sandbox was asked for. Errors in the arguments go to stderr with exit code 2.
 */
#include "content/scenes/PlaceholderGame.h"
#include "frontends/common/CommandLine.h"
#include "frontends/common/GameSession.h"
#include "frontends/common/SandboxLaunch.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr float kFrameSeconds = 1.0f / 60.0f;

// Reads the engine's state as the stepping left it, so it has to be called after the run.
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
    // The lookup gives null when the active scene has no PlaceholderGame, and the report then ends
    // with the saved data line.
    if (auto* game = engine.activeScene().FindObjectOfType<content::PlaceholderGame>()) {
        const glm::vec3 crate = game->cratePosition();
        std::printf("  beats (0.5 s)      %d\n", game->beats());
        std::printf("  crate position     %.2f %.2f %.2f\n", crate.x, crate.y, crate.z);
        std::printf("  launches saved     %d\n", game->launches());
    }
}

} // namespace

int main(int argc, char** argv) {
    // Leaves out argv[0], the program's name, so the parser sees only the arguments.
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
        // List and Unknown bring their own text and end the program here; any other kind goes on
        // to the session, which receives the same options.
        if (launch.kind == frontend::SandboxLaunch::Kind::List) {
            std::printf("%s", launch.text.c_str());
            return 0;
        }
        if (launch.kind == frontend::SandboxLaunch::Kind::Unknown) {
            std::fprintf(stderr, "warden: %s\n", launch.text.c_str());
            return 2;
        }
    }

    frontend::GameSession session(options);
    engine::Engine& engine = session.engine();
    // Seconds win over frames when both are given. With neither, 600 frames of 1/60 s make 10 s of
    // stepping.
    if (options.seconds) {
        engine.StepSeconds(*options.seconds, kFrameSeconds);
    } else {
        engine.StepFrames(options.frames.value_or(600), kFrameSeconds);
    }
    if (options.sandbox) {
        PrintSandboxReport(session);
    } else {
        PrintReport(session);
    }
    return 0;
}
