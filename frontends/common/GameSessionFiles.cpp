#include "engine/prefs/DataDirectory.h"
#include "engine/prefs/SqlitePrefsStore.h"
#include "frontends/common/GameSession.h"

namespace frontend {
namespace {

std::filesystem::path DataDirectoryOf(const CommandLine& options) {
    return options.dataDir ? std::filesystem::path(*options.dataDir) : engine::DefaultDataDirectory();
}

} // namespace

GameSession::GameSession(const CommandLine& options)
    : GameSession(options, DataDirectoryOf(options),
                  engine::SqlitePrefsStore::Open(DataDirectoryOf(options))) {
}

} // namespace frontend
