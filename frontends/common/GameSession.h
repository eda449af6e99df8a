#pragma once

#include "engine/core/Engine.h"
#include "engine/platform/PlatformBackends.h"
#include "engine/resources/ContentError.h"
#include "frontends/common/CommandLine.h"

#include <filesystem>
#include <functional>
#include <memory>

namespace frontend {

// One run of the game: an engine with the front end's backends installed (saved data among them), the scenes
// registered and the start-up scene loaded. Shared by every front end. With a sandbox scene asked for (a name
// the sandbox catalogue has; see ResolveSandbox), the sandbox scenes are registered too and that scene is
// loaded instead of the start-up scene.
//
// The game's level file (--level, or assets/levels/prison.json) is read and checked first; when
// it has faults, nothing is loaded and levelErrors() lists them (the front end exits with 3).
class GameSession {
public:
    // Picks the front end's platform backends, once, before the first scene is loaded; it gets
    // the session's engine and data directory, so a window can be opened first.
    using BackendChooser = std::function<engine::PlatformBackends(
        engine::Engine& engine, const std::filesystem::path& dataDirectory)>;

    // `chooseBackends` must be set.
    GameSession(const CommandLine& options, const BackendChooser& chooseBackends);
    // On HeadlessBackends (saved data in a SQLite file): desktop builds only (GameSessionFiles.cpp).
    explicit GameSession(const CommandLine& options);

    const std::vector<engine::ContentError>& levelErrors() const { return _levelErrors; }

    engine::Engine& engine() { return *_engine; }
    const std::filesystem::path& dataDirectory() const { return _dataDirectory; }

private:
    std::filesystem::path _dataDirectory;
    std::unique_ptr<engine::Engine> _engine;
    std::vector<engine::ContentError> _levelErrors;
};

// The level file a run plays: --level, else the shipped one under the assets folder.
std::filesystem::path LevelFilePath(const CommandLine& options);

} // namespace frontend
