/*
 * Keeps a level's built objects by name and runs the links put off until the build is done.
 */
#include "game/level/LevelBuild.h"

#include "engine/core/GameObject.h"

namespace prison {

engine::GameObject* LevelBuild::Find(const std::string& name) const {
    auto it = _byName.find(name);
    return it != _byName.end() ? it->second.Get() : nullptr;
}

void LevelBuild::Register(const std::string& name, engine::GameObject& object) {
    // emplace leaves an existing entry alone, so the first object of a name wins.
    _byName.emplace(name, engine::Ref<engine::GameObject>(&object));
}

void LevelBuild::RunDeferred() {
    // Links may add links; run until none is left.
    for (std::size_t i = 0; i < _links.size(); ++i) {
        // Moved out first: a link that defers another may reallocate the vector while it runs.
        auto link = std::move(_links[i]);
        link();
    }
    _links.clear();
}

} // namespace prison
