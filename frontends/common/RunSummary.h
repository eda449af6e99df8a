#pragma once

#include <filesystem>
#include <string>

namespace engine {
class Engine;
}

namespace frontend {

// The run's JSON summary: the active scene's (engine::ISceneReport::SummaryJson), or, for a
// scene without one, just its frames and seconds.
std::string RunSummaryJson(engine::Engine& engine);

// Writes RunSummaryJson to `path` (its folder made when missing). Empty when written; else why not.
std::string WriteRunSummary(engine::Engine& engine, const std::filesystem::path& path);

} // namespace frontend
