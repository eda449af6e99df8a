#pragma once

#include "engine/platform/PlatformBackends.h"

#include <filesystem>

namespace frontend {

// The headless run's platform backends (also the session's when a front end names none):
// saved data in a SQLite file in `dataDirectory`, and the engine's stand-ins for the rest:
// silent audio, no haptics, no web addresses opened.
engine::PlatformBackends HeadlessBackends(const std::filesystem::path& dataDirectory);

} // namespace frontend
