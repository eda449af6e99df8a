/*
 * Finds the life count whose generation PooledRef compares on each read.
 */
#include "app/pools/PooledRef.h"

#include "engine/core/GameObject.h"

namespace Marlin::pools_detail {

IPooledLife* FindPooledLife(engine::GameObject& gameObject) {
    return gameObject.GetComponent<IPooledLife>();
}

// Tries GameObject first, then Component; a null `object` fails both casts and so gives null.
IPooledLife* FindPooledLife(engine::Object* object) {
    if (auto* gameObject = dynamic_cast<engine::GameObject*>(object)) {
        return gameObject->GetComponent<IPooledLife>();
    }
    if (auto* component = dynamic_cast<engine::Component*>(object)) {
        return component->gameObject().GetComponent<IPooledLife>();
    }
    return nullptr;
}

} // namespace Marlin::pools_detail
