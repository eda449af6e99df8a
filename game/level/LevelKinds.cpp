/*
 * Checks template names and gathers node references while a kind's reader goes through its fields.
 * Templates are looked up at once in a set that is already filled, while references go into a
 * multimap shared by the whole read, because a node may name one that comes later in the file.
 */
#include "game/level/LevelKinds.h"

namespace prison {

std::string LevelNodeReader::Template(const std::string& key) const {
    const std::string name = json.String(key);
    // An empty name skips the lookup, so it raises no "unknown template" fault here.
    if (!name.empty() && _templates->count(name) == 0) {
        json.Fault(key, "unknown template \"" + name + "\"");
    }
    return name;
}

std::vector<std::string> LevelNodeReader::Templates(const std::string& key) const {
    std::vector<std::string> names = json.StringArray(key);
    if (names.empty()) {
        json.Fault(key, "needs at least one template");
    }
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (_templates->count(names[i]) == 0) {
            // The element's index is added to the path, so a bad second name under "items" is
            // reported at "items/1".
            json.Fault(key + "/" + std::to_string(i), "unknown template \"" + names[i] + "\"");
        }
    }
    return names;
}

std::string LevelNodeReader::Reference(const std::string& key) const {
    const std::string name = json.String(key);
    if (!name.empty()) {
        _references->emplace(name, json.FieldPath(key));
    }
    return name;
}

std::vector<std::string> LevelNodeReader::References(const std::string& key, bool required) const {
    std::vector<std::string> names = json.StringArray(key, required);
    for (std::size_t i = 0; i < names.size(); ++i) {
        _references->emplace(names[i], json.FieldPath(key) + "/" + std::to_string(i));
    }
    return names;
}

} // namespace prison
