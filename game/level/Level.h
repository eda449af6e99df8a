#pragma once

#include "game/level/LevelKinds.h"
#include "game/level/LevelSettings.h"

#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

namespace prison {

// One object of the level's hierarchy, read and checked.
struct LevelNode {
    std::string kind;
    std::string name;
    std::string path;         // JSON path, for messages
    glm::vec3 position{0.0f}; // relative to the parent node
    float yawDegrees = 0.0f;  // 0 faces +z, 90 faces +x
    bool active = true;
    LevelNodeBuilder build;
    std::vector<LevelNode> children;
};

// A level file, read and checked: the tuning, the wallet's start money and the hierarchy.
struct Level {
    std::string file;
    std::shared_ptr<const LevelSettings> settings;
    int startMoney = 15;
    std::vector<LevelNode> objects;
};

} // namespace prison
