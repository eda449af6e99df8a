#pragma once

#include "engine/resources/ContentError.h"
#include "game/level/Level.h"
#include "game/level/LevelKinds.h"
#include "game/level/SaveableNames.h"

#include <filesystem>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

namespace prison {

// The kinds a level file may use and the templates its nodes may name.
struct LevelVocabulary {
    const LevelKindTable* kinds = nullptr;
    std::set<std::string> templates;
};

// The level file format, version 1 (assets/levels/*.json):
//   { "format": 1,
//     "settings": { "player": <template>, "SecondsTermImprisonment": s, "MinActionDelay": s,
//                   "MaxActionDelay": s, "CellLevelRewardPerPrisoner": [int, ...] },
//     "wallet": { "startMoney": int },
//     "objects": [ node, ... ] }
// A node: { "kind": <kind>, "name": <name>, "position": [x, y, z], "yaw": degrees,
//           "active": bool, "children": [ node, ... ], ...the kind's own fields }.
// Positions are relative to the parent node. A saveable kind's "name" is its identity key and
// must be unique in the file (two objects sharing a key would overwrite each other's progress).
// Every fault is listed: the file, the JSON path and the problem.
engine::ContentResult<Level> ReadLevelText(const std::string& text, const std::string& file,
                                           const LevelVocabulary& vocabulary);
engine::ContentResult<Level> ReadLevelFile(const std::filesystem::path& file,
                                           const LevelVocabulary& vocabulary);

// Makes an object per node (named, placed, active as the file says) under the scene's roots,
// registers it by name, runs each kind's builder, then the deferred links. Call it inside a
// creation batch of the scene so every component has its fields before creation.
void BuildLevelObjects(const Level& level, LevelBuild& build);

// The saveable nodes of a level document in hierarchy order: their tags and identity keys.
std::vector<SaveableName> SaveableNodes(const LevelDocument& document, const LevelKindTable& kinds);
// Renames the saveable nodes of a document as RenameAllSaveableObjects does in a scene.
void RenameSaveableNodes(LevelDocument& document, const LevelKindTable& kinds);
// The document as text, two-space indents, short arrays of numbers kept on one line.
std::string WriteLevelText(const LevelDocument& document);

} // namespace prison
