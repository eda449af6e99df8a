#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class Engine;
class Scene;

// A node of the scene: a name, an active flag, a transform, children and components.
// Made by Scene::CreateObject; owned by its parent (or its scene when it is a root).
class GameObject : public Object {
public:
    ~GameObject() override;

    const std::string& name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    Transform& transform() { return _transform; }
    const Transform& transform() const { return _transform; }
    Scene& scene() const { return *_scene; }
    Engine& engine() const;

    bool activeSelf() const { return _activeSelf; }
    // It and all its ancestors are active.
    bool activeInHierarchy() const;
    // Deactivating disables the components of the whole subtree and stops their routines;
    // activating creates (first time) and enables them again.
    void SetActive(bool active);
    bool isDestroyRequested() const { return _destroyRequested; }

    GameObject* parent() const { return _parent; }
    std::size_t childCount() const { return _children.size(); }
    GameObject& GetChild(std::size_t index) const { return *_children.at(index); }
    // Null: move to the scene root. Refused (logged) when it would make a cycle.
    void SetParent(GameObject* newParent, bool worldPositionStays = true);
    // A direct child by name, or a path of names separated by '/'.
    GameObject* FindChild(std::string_view path) const;

    // Adds a component; on an object active in the hierarchy it is created and enabled at once
    // (or when the current creation batch ends).
    template <class T, class... Args> T& AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        AttachComponent(std::move(component));
        return ref;
    }
    template <class T> T* GetComponent() const {
        for (const auto& c : _components) {
            if (auto* t = dynamic_cast<T*>(c.get())) {
                return t;
            }
        }
        return nullptr;
    }
    template <class T> std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        for (const auto& c : _components) {
            if (auto* t = dynamic_cast<T*>(c.get())) {
                found.push_back(t);
            }
        }
        return found;
    }
    // Depth first in hierarchy order, this object first. Inactive objects are skipped unless asked.
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const {
        T* found = nullptr;
        VisitSubtree(includeInactive, [&](const GameObject& o) {
            found = o.GetComponent<T>();
            return found == nullptr;
        });
        return found;
    }
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        VisitSubtree(includeInactive, [&](const GameObject& o) {
            for (T* t : o.GetComponents<T>()) {
                found.push_back(t);
            }
            return true;
        });
        return found;
    }
    // This object first, then each ancestor.
    template <class T> T* GetComponentInParent(bool includeInactive = false) const {
        for (const GameObject* o = this; o != nullptr; o = o->_parent) {
            if (includeInactive || o->activeInHierarchy()) {
                if (T* t = o->GetComponent<T>()) {
                    return t;
                }
            }
        }
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return _components; }

    // Pre-order walk; `visit` returns false to stop. Inactive subtrees skipped unless included.
    template <class F> bool VisitSubtree(bool includeInactive, F&& visit) const {
        if (!includeInactive && !activeInHierarchy()) {
            return true;
        }
        return VisitFrom(includeInactive, visit);
    }

private:
    friend class Scene;
    friend class Engine;
    GameObject(Scene& scene, std::string name);

    template <class F> bool VisitFrom(bool includeInactive, F& visit) const {
        if (!visit(*this)) {
            return false;
        }
        for (const auto& child : _children) {
            if (includeInactive || child->_activeSelf) {
                if (!child->VisitFrom(includeInactive, visit)) {
                    return false;
                }
            }
        }
        return true;
    }
    void AttachComponent(std::unique_ptr<Component> component);
    void SetSceneRecursive(Scene& scene);

    std::string _name;
    Scene* _scene;
    GameObject* _parent = nullptr;
    bool _activeSelf = true;
    bool _destroyRequested = false;
    Transform _transform;
    std::vector<std::unique_ptr<GameObject>> _children;
    std::vector<std::unique_ptr<Component>> _components;
};

} // namespace engine
