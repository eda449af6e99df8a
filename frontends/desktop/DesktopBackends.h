#pragma once

#include "engine/platform/PlatformBackends.h"

#include <filesystem>
#include <memory>

namespace frontend {

class SdlRumbleBackend;

// The desktop's platform backends: saved data in a SQLite file in `dataDirectory`, sound on the
// default OpenAL device (silent with one line where there is none), rumble through `rumble` (the
// window's; null: none) and web addresses through the desktop's opener (ProcessUrlOpener).
engine::PlatformBackends DesktopBackends(const std::filesystem::path& dataDirectory,
                                         std::shared_ptr<SdlRumbleBackend> rumble);

} // namespace frontend
