/*
 * Creates objects and keeps the ownership tree: a scene owns its roots, and each parent owns its
 * children. DetachRoot and AdoptRoot pass ownership of a whole subtree through a unique_ptr, so it
 * can change scene without being rebuilt.
 */
#include "engine/core/Scene.h"

#include "engine/core/Engine.h"

#include <algorithm>

namespace engine {

Scene::Scene(Engine& engine, std::string name, di::Container* parentContainer)
    : _engine(&engine), _name(std::move(name)), _container(parentContainer) {
}

Scene::~Scene() = default;

GameObject& Scene::CreateObject(std::string name, GameObject* parent) {
    // The constructor is private to GameObject's friends, so std::make_unique could not call it.
    std::unique_ptr<GameObject> object(new GameObject(*this, std::move(name)));
    GameObject& ref = *object;
    if (parent != nullptr) {
        // The parent's scene wins, even when CreateObject was called on another scene.
        ref._scene = &parent->scene();
        ref._parent = parent;
        parent->_children.push_back(std::move(object));
    } else {
        _roots.push_back(std::move(object));
    }
    return ref;
}

GameObject* Scene::Find(std::string_view name) const {
    GameObject* found = nullptr;
    for (const auto& root : _roots) {
        root->VisitSubtree(true, [&](const GameObject& o) {
            if (o.name() == name) {
                found = const_cast<GameObject*>(&o);
                return false;
            }
            return true;
        });
        // Returning false ends only this root's walk, so the outer loop needs its own stop.
        if (found != nullptr) {
            break;
        }
    }
    return found;
}

std::unique_ptr<GameObject> Scene::DetachRoot(GameObject& object) {
    auto it = std::find_if(_roots.begin(), _roots.end(), [&](const auto& r) { return r.get() == &object; });
    if (it == _roots.end()) {
        // Not a root of this scene: ownership stays where it is.
        return nullptr;
    }
    std::unique_ptr<GameObject> detached = std::move(*it);
    _roots.erase(it);
    return detached;
}

void Scene::AdoptRoot(std::unique_ptr<GameObject> object) {
    object->SetSceneRecursive(*this);
    if (object->_parent != nullptr) {
        object->_parent = nullptr;
        // Losing the parent changes the world pose although the local values stay the same.
        object->_transform.MarkChanged();
    }
    _roots.push_back(std::move(object));
}

} // namespace engine
