/*
 * Supplies only the SQLite store for saved data; the other backends keep their defaults.
 */
#include "frontends/common/HeadlessBackends.h"

#include "engine/prefs/SqlitePrefsStore.h"

namespace frontend {

engine::PlatformBackends HeadlessBackends(const std::filesystem::path& dataDirectory) {
    return {.prefs = engine::SqlitePrefsStore::Open(dataDirectory)};
}

} // namespace frontend
