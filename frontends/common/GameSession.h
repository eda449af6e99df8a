#pragma once

#include "engine/core/Engine.h"
#include "engine/resources/ContentError.h"
#include "frontends/common/CommandLine.h"

#include <filesystem>
#include <memory>

namespace frontend {

// One run of the game: an engine with the saved data opened, the scenes registered and the
// start-up scene loaded. Shared by every front end. With a sandbox scene asked for (a name the
// sandbox catalogue has; see ResolveSandbox), the sandbox scenes are registered too and that
// scene is loaded instead of the start-up scene.
//
// The game's level file (--level, or assets/levels/prison.json) is read and checked first; when
// it has faults, nothing is loaded and levelErrors() lists them (the front end exits with 3).
class GameSession {
public:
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
