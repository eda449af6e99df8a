#pragma once

#include "engine/core/Object.h"
#include "engine/nav/NavMesh.h"

#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <map>
#include <string>
#include <vector>

namespace engine {
class GameObject;
class Scene;
} // namespace engine

namespace prison {

class GameInstaller;
class PrisonInfo;

// What building a level's objects into a scene shares: the scene, the composition root, the
// navmesh geometry collected from floors and obstacles, the objects by name, and links that
// wait until every object has its components.
class LevelBuild {
public:
    explicit LevelBuild(engine::Scene& scene) : _scene(&scene) {}

    engine::Scene& scene() const { return *_scene; }
    engine::NavMeshGeometry& navGeometry() { return _nav; }

    // Parent of the level's top nodes (null: scene roots).
    engine::Ref<engine::GameObject> root;
    engine::Ref<PrisonInfo> prisonInfo;
    engine::Ref<GameInstaller> installer;

    // The object built for the level node named `name` (the first one of that name), or null.
    engine::GameObject* Find(const std::string& name) const;
    void Register(const std::string& name, engine::GameObject& object);

    // Runs `link` after every node is built (components of later nodes exist by then), in order.
    void Defer(std::function<void()> link) { _links.push_back(std::move(link)); }
    void RunDeferred();

private:
    engine::Scene* _scene;
    engine::NavMeshGeometry _nav;
    std::map<std::string, engine::Ref<engine::GameObject>> _byName;
    std::vector<std::function<void()>> _links;
};

} // namespace prison
