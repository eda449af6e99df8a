#pragma once

#include "engine/core/Engine.h"
#include "engine/prefs/PrefsStore.h"
#include "frontends/common/CommandLine.h"

#include <filesystem>
#include <memory>

namespace frontend {

// One run of the game: an engine with the saved data opened, the scenes registered and the
// start-up scene loaded. Shared by every front end. With a sandbox scene asked for (a name the
// sandbox catalogue has; see ResolveSandbox), the sandbox scenes are registered too and that
// scene is loaded instead of the start-up scene.
class GameSession {
public:
    // Saved data in the SQLite store of the data directory (--data-dir, else the user's).
    // Desktop builds only (GameSessionFiles.cpp).
    explicit GameSession(const CommandLine& options);
    // Saved data in `prefs`, which a front end opened where it keeps them (the browser's
    // storage); dataDirectory() is then empty.
    GameSession(const CommandLine& options, std::unique_ptr<engine::PrefsStore> prefs);

    engine::Engine& engine() { return *_engine; }
    const std::filesystem::path& dataDirectory() const { return _dataDirectory; }

private:
    GameSession(const CommandLine& options, std::filesystem::path dataDirectory,
                std::unique_ptr<engine::PrefsStore> prefs);

    std::filesystem::path _dataDirectory;
    std::unique_ptr<engine::Engine> _engine;
};

} // namespace frontend
