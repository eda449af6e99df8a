/*
 * Tests how the sandbox option's value is turned into a launch: the word "list" gives a text, a
 * catalogue name gives a scene to load, and anything else gives an error text. The last test
 * follows the option through a real game session and shows that the chosen scene replaces the
 * normal start-up.
 */
#include "frontends/common/SandboxLaunch.h"

#include "content/scenes/Scenes.h"
#include "frontends/common/GameSession.h"
#include "sandbox/SandboxCatalog.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

namespace {

using frontend::ResolveSandbox;
using frontend::SandboxLaunch;

TEST(SandboxLaunch, ListNamesEverySceneWithItsDescription) {
    const SandboxLaunch launch = ResolveSandbox("list");
    EXPECT_EQ(launch.kind, SandboxLaunch::Kind::List);
    for (const sandbox::SandboxScene& scene : sandbox::SandboxCatalog::Builtin().scenes()) {
        // The spaces around the name make it match as a whole entry and not as part of a longer
        // word.
        EXPECT_NE(launch.text.find("  " + scene.name + " "), std::string::npos) << scene.name;
        EXPECT_NE(launch.text.find(scene.description), std::string::npos) << scene.name;
    }
}

TEST(SandboxLaunch, AKnownNameRunsItsSceneAndAnUnknownOnePointsAtTheList) {
    const SandboxLaunch known = ResolveSandbox("crowd");
    EXPECT_EQ(known.kind, SandboxLaunch::Kind::Scene);
    EXPECT_EQ(known.sceneName, "sandbox/crowd");

    // Names must match exactly: case counts, the "sandbox/" prefix is not accepted as input, and a
    // leading space is not trimmed, so " list" is not the list.
    for (const char* bad : {"Crowd", "sandbox/crowd", "nope", " list"}) {
        const SandboxLaunch unknown = ResolveSandbox(bad);
        EXPECT_EQ(unknown.kind, SandboxLaunch::Kind::Unknown) << bad;
        EXPECT_NE(unknown.text.find(std::string("'") + bad + "'"), std::string::npos) << unknown.text;
        EXPECT_NE(unknown.text.find("--sandbox list"), std::string::npos) << unknown.text;
    }
}

// A data directory of its own, removed afterwards.
struct TempDataDir {
    std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("warden-sandbox-launch-" + std::to_string(::getpid()));
    // A destructor must not throw, hence the overload that reports through an error code.
    ~TempDataDir() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
};

TEST(SandboxLaunch, TheSessionLoadsTheSandboxSceneInsteadOfTheStartUp) {
    // Declared first and so destroyed last, after both sessions using the directory have closed.
    TempDataDir dir;
    frontend::CommandLine options;
    options.dataDir = dir.path.string();
    options.sandbox = "cameras";
    frontend::GameSession session(options);
    session.engine().StepFrames(3, 1.0f / 60.0f);
    EXPECT_EQ(session.engine().activeScene().name(), "sandbox/cameras");

    options.sandbox.reset();
    frontend::GameSession game(options);
    // No frame has been stepped, so the start-up scene is active as soon as the session is built.
    EXPECT_EQ(game.engine().activeScene().name(), content::kStartupScene) << "without --sandbox, as before";
    EXPECT_FALSE(game.engine().HasScene("sandbox/cameras"));
}

} // namespace
