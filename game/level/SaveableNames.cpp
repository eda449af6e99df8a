/*
 * Gives saveable objects numbered identity keys and finds keys that are used more than once.
 */
#include "game/level/SaveableNames.h"

#include <map>

namespace prison {

// Existing keys are overwritten. Each tag counts from 1 in list order, so tags A_, B_, A_ become
// A_1, B_1, A_2, and inserting an entry shifts the later ones of its tag.
void RenameAll(std::vector<SaveableName>& saveables) {
    std::map<std::string, int> counters;
    for (SaveableName& saveable : saveables) {
        const int counter = counters[saveable.tag]++;
        saveable.key = saveable.tag + std::to_string(counter + 1);
    }
}

std::vector<std::string> SameNameLines(const std::vector<std::string>& keys) {
    std::map<std::string, int> counts;
    for (const std::string& key : keys) {
        ++counts[key];
    }
    std::vector<std::string> lines;
    // Walks the input rather than the map, so lines follow input order and a key used twice gives
    // two lines.
    for (const std::string& key : keys) {
        const int count = counts[key];
        if (count > 1) {
            lines.push_back("Has identity key : " + key + ", count : " + std::to_string(count));
        }
    }
    if (lines.empty()) {
        lines.emplace_back("No objects with the same names were found");
    }
    return lines;
}

bool HasSameNames(const std::vector<std::string>& keys) {
    std::map<std::string, int> counts;
    for (const std::string& key : keys) {
        if (++counts[key] > 1) {
            return true;
        }
    }
    return false;
}

} // namespace prison
