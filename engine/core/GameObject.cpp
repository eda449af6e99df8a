/*
 * Maintains the object tree and its ownership: a parent holds its children, a scene holds the
 * roots, and an object holds its components. Whether an object is active in the hierarchy is
 * worked out on demand by walking up the parents, so no cached flag needs updating when the tree
 * changes. SetActive and SetParent finish their own state change first and then tell the engine,
 * only if that result changed for this object.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Engine.h"
#include "engine/core/FailIf.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

#include <algorithm>

namespace engine {

GameObject::GameObject(Scene& scene, std::string name)
    : _name(std::move(name)), _scene(&scene), _transform(*this) {
}

GameObject::~GameObject() {
    // Children first, then components in reverse order of addition.
    _children.clear();
    // Popping from the back fixes the destruction order, which the vector's own destructor does
    // not promise.
    while (!_components.empty()) {
        _components.pop_back();
    }
}

Engine& GameObject::engine() const {
    return _scene->engine();
}

bool GameObject::activeInHierarchy() const {
    for (const GameObject* o = this; o != nullptr; o = o->_parent) {
        if (!o->_activeSelf) {
            return false;
        }
    }
    return true;
}

void GameObject::SetActive(bool active) {
    if (_activeSelf == active) {
        return;
    }
    // Under an inactive ancestor only the object's own flag changes; the engine is told later,
    // when the ancestors become active.
    const bool parentActive = _parent == nullptr || _parent->activeInHierarchy();
    _activeSelf = active;
    if (!parentActive) {
        return;
    }
    if (active) {
        engine().OnObjectActivated(*this);
    } else {
        engine().OnObjectDeactivated(*this);
    }
}

void GameObject::SetParent(GameObject* newParent, bool worldPositionStays) {
    if (newParent == _parent) {
        return;
    }
    // Walking up from the new parent catches a cycle before anything is unlinked, so a refusal
    // leaves the tree as it was.
    for (GameObject* p = newParent; p != nullptr; p = p->_parent) {
        WARDEN_FAIL_IF(p == this, Error, Scene,
                       "SetParent refused: '" + _name + "' cannot be its own ancestor");
    }
    // The world pose and activity depend on the old parent chain, so they are read before it is
    // cut.
    const glm::vec3 worldPosition = _transform.position();
    const glm::quat worldRotation = _transform.rotation();
    const glm::vec3 worldScale = _transform.lossyScale();
    const bool wasActive = activeInHierarchy();

    // Holds ownership between the two parents; without it, erasing the sibling slot would destroy
    // this object.
    std::unique_ptr<GameObject> self;
    if (_parent != nullptr) {
        auto& siblings = _parent->_children;
        auto it =
            std::find_if(siblings.begin(), siblings.end(), [&](const auto& c) { return c.get() == this; });
        self = std::move(*it);
        siblings.erase(it);
    } else {
        self = _scene->DetachRoot(*this);
    }
    _parent = newParent;
    _transform.MarkChanged();
    if (newParent != nullptr) {
        if (&newParent->scene() != _scene) {
            SetSceneRecursive(newParent->scene());
        }
        newParent->_children.push_back(std::move(self));
    } else {
        _scene->AdoptRoot(std::move(self));
    }

    if (worldPositionStays) {
        _transform.SetPosition(worldPosition);
        _transform.SetRotation(worldRotation);
        const glm::vec3 parentScale =
            newParent != nullptr ? newParent->transform().lossyScale() : glm::vec3(1.0f);
        // Dividing by the parent's scale keeps the world size: 6 under a parent of 2 becomes 3
        // locally. An axis where the parent's scale is zero gets 0 instead of a division by zero.
        _transform.SetLocalScale(glm::vec3(parentScale.x != 0 ? worldScale.x / parentScale.x : 0.0f,
                                           parentScale.y != 0 ? worldScale.y / parentScale.y : 0.0f,
                                           parentScale.z != 0 ? worldScale.z / parentScale.z : 0.0f));
    }

    const bool nowActive = activeInHierarchy();
    if (wasActive && !nowActive) {
        engine().OnObjectDeactivated(*this);
    } else if (!wasActive && nowActive) {
        engine().OnObjectActivated(*this);
    }
}

void GameObject::SetSceneRecursive(Scene& scene) {
    _scene = &scene;
    for (auto& child : _children) {
        child->SetSceneRecursive(scene);
    }
}

// Matches one path segment per level, taking the first child of that name without backtracking to
// later duplicates. "a/b" finds child a, then its child b; an empty path or a missing segment
// gives null.
GameObject* GameObject::FindChild(std::string_view path) const {
    const GameObject* current = this;
    while (!path.empty() && current != nullptr) {
        const std::size_t slash = path.find('/');
        const std::string_view head = path.substr(0, slash);
        const GameObject* next = nullptr;
        for (const auto& child : current->_children) {
            if (child->_name == head) {
                next = child.get();
                break;
            }
        }
        current = next;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return const_cast<GameObject*>(current == this ? nullptr : current);
}

void GameObject::AttachComponent(std::unique_ptr<Component> component) {
    Component& c = *component;
    c._gameObject = this;
    _components.push_back(std::move(component));
    // Comes last because the engine needs the component already owned and linked to its object.
    engine().OnComponentAttached(c);
}

} // namespace engine
