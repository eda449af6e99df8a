#pragma once

#include <string>
#include <vector>

namespace prison {

// The naming rules of saveable objects, shared by the scene's SaveableObjectsHelper and the
// level file tools (warden --check-level, --rename-saveables).

// One saveable in hierarchy order: its kind's tag and its identity key.
struct SaveableName {
    std::string tag;
    std::string key;
};

// Renames every entry to its tag followed by its number among the entries of the same tag,
// counting from 1 in order ("BuyingZone_1", "BuyingZone_2", ..., "PrisonCell1").
void RenameAll(std::vector<SaveableName>& saveables);

// The report of duplicated identity keys: "Has identity key : {key}, count : {n}" once for every
// entry whose key another entry shares, in order; or the single line
// "No objects with the same names were found".
std::vector<std::string> SameNameLines(const std::vector<std::string>& keys);

// True when SameNameLines finds no duplicate.
bool HasSameNames(const std::vector<std::string>& keys);

} // namespace prison
