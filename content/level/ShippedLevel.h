#pragma once

#include "engine/resources/ContentError.h"
#include "game/level/Level.h"
#include "game/level/LevelLoader.h"

#include <filesystem>
#include <memory>

namespace content {

// The level file the game ships: assets/levels/prison.json.
inline constexpr const char* kShippedLevelFile = "levels/prison.json";

// The kinds and templates the shipped game knows.
prison::LevelVocabulary ShippedVocabulary();

// Reads and checks a level file with the shipped vocabulary.
engine::ContentResult<prison::Level> ReadGameLevel(const std::filesystem::path& file);

} // namespace content
