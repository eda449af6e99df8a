#pragma once

#include "engine/resources/ContentError.h"

#include <cstdio>
#include <vector>

namespace engine {
class Engine;
}

namespace frontend {

// The exit code of a run stopped by bad content (a level file, a sound file, ...).
inline constexpr int kBadContentExitCode = 3;

// Prints the faults as "warden: <file>: <place>: <problem>", one line each, and returns
// kBadContentExitCode; returns 0 and prints nothing when there are none.
int ReportContentErrors(const std::vector<engine::ContentError>& errors, std::FILE* out);

// The start-up check: reads every content file under the engine's asset root that one of its
// loaders takes (sounds included) and reports the faults.
int CheckContent(engine::Engine& engine, std::FILE* out);

} // namespace frontend
