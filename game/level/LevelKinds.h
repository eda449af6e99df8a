#pragma once

#include "game/level/LevelJson.h"

#include <functional>
#include <map>
#include <set>
#include <string>

namespace engine {
class GameObject;
}

namespace prison {

class LevelBuild;

// Builds one level node's components on its object (made, named and placed already).
using LevelNodeBuilder = std::function<void(LevelBuild& build, engine::GameObject& object)>;

// What a kind's reader gets: the node's JSON (its "kind", "name", "position", "yaw" and
// "children" are the loader's; every other field is the kind's), and the checks that span the
// file: template names and references to other nodes by name, resolved once the whole file is read.
class LevelNodeReader {
public:
    LevelNodeReader(LevelJson json, const std::set<std::string>& templates,
                    std::multimap<std::string, std::string>& references)
        : json(std::move(json)), _templates(&templates), _references(&references) {}

    LevelJson json;

    // The field `key` must name a registered template; returns the name.
    std::string Template(const std::string& key) const;
    // Every element of the string array `key` must name a registered template (one at least).
    std::vector<std::string> Templates(const std::string& key) const;
    // The field `key` names another node of the file; returns the name. Checked at the end.
    std::string Reference(const std::string& key) const;
    // Every element of the string array `key` names another node.
    std::vector<std::string> References(const std::string& key, bool required = true) const;

private:
    const std::set<std::string>* _templates;
    std::multimap<std::string, std::string>* _references; // name -> JSON path of the use
};

// One kind of level object: the reader checks the node's fields (faults go to the reader's
// LevelJson and reading goes on) and returns how to build it. `saveableTag` is the identity-key
// tag of saveable kinds ("BuyingZone_"); a saveable node's "name" is its identity key.
struct LevelKind {
    std::string saveableTag;
    std::function<LevelNodeBuilder(LevelNodeReader& node)> read;
};

// THE extension point of the level file: kind name -> reader. The shipped table is assembled in
// one place (content/level/LevelKindTable.cpp, one line per kind); each kind lives in a file of
// its own.
using LevelKindTable = std::map<std::string, LevelKind>;

} // namespace prison
