/*
 * Ties the generic level reader to the shipped game: ReadGameLevel passes ShippedVocabulary, its
 * kind table and template names, to ReadLevelFile.
 */
#include "content/level/ShippedLevel.h"

#include "content/level/LevelKindTable.h"
#include "content/templates/GameTemplates.h"

namespace content {

prison::LevelVocabulary ShippedVocabulary() {
    return {.kinds = &ShippedLevelKinds(), .templates = GameTemplateNames()};
}

engine::ContentResult<prison::Level> ReadGameLevel(const std::filesystem::path& file) {
    return prison::ReadLevelFile(file, ShippedVocabulary());
}

} // namespace content
