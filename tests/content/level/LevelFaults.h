#pragma once

#include "content/level/ShippedLevel.h"
#include "game/level/LevelLoader.h"

#include <string>
#include <vector>

namespace level_faults {

// The fault lines of a level file holding `objects` (a JSON array of nodes) under the smallest
// valid header, read with the shipped kinds.
inline std::vector<std::string> Faults(const std::string& objects) {
    const std::string text =
        R"({"format": 1, "settings": {"player": "Player", "CellLevelRewardPerPrisoner": [40]},
            "wallet": {"startMoney": 0}, "objects": )" +
        objects + "}";
    const prison::LevelVocabulary vocabulary = content::ShippedVocabulary();
    const auto result = prison::ReadLevelText(text, "fixture.json", vocabulary);
    std::vector<std::string> lines;
    for (const engine::ContentError& e : result.errors()) {
        lines.push_back(e.Message());
    }
    return lines;
}

} // namespace level_faults
