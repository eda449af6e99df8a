#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

#include <type_traits>
#include <vector>

namespace Driftwood::Extensions::TransformExtensions {

// The direct children of `transform` in child order (grandchildren are not visited), as T: the
// child's Transform, its GameObject, or its first component of type T. A child whose own object
// is inactive is left out unless `includeInactive`; a child without a T is left out too.
template <class T> std::vector<T*> GetChildren(const engine::Transform& transform, bool includeInactive) {
    std::vector<T*> children;
    const engine::GameObject& owner = transform.gameObject();
    for (std::size_t i = 0; i < owner.childCount(); ++i) {
        engine::GameObject& child = owner.GetChild(i);
        if (!includeInactive && !child.activeSelf()) {
            continue;
        }
        if constexpr (std::is_same_v<T, engine::Transform>) {
            children.push_back(&child.transform());
        } else if constexpr (std::is_same_v<T, engine::GameObject>) {
            children.push_back(&child);
        } else if (T* component = child.GetComponent<T>()) {
            children.push_back(component);
        }
    }
    return children;
}

} // namespace Driftwood::Extensions::TransformExtensions
