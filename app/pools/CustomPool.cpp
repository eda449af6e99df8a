/*
 * Hands out copies of one template by moving them between a waiting list and an active list. The
 * Get overloads share Take, which picks or makes a copy and marks it, then they place it and
 * activate it last, so that code run on activation sees the final position. Return goes the other
 * way and accepts only copies found in the active list. Both lists hold weak references, so a copy
 * may be destroyed elsewhere while listed.
 */
#include "app/pools/CustomPool.h"

#include "engine/core/GameObject.h"

#include <algorithm>

namespace Driftwood::Pooling {

CustomPool* CustomPooledObject::Pool() const {
    return _pool.Get();
}

void CustomPooledObject::SetPool(CustomPool* pool) {
    _pool = pool;
}

void CustomPooledObject::Return() {
    if (CustomPool* pool = _pool.Get()) {
        pool->Return(*this);
    }
}

void CustomPool::OnBeforeFirstFrame() {
    for (int i = 0; i < _preinstantiatedObjects; ++i) {
        CustomPooledObject* copy = MakeCopy();
        if (copy == nullptr) {
            // The remaining copies would use the same template, so one failure ends the filling.
            return;
        }
        copy->gameObject().SetActive(false);
        _inactiveObjects.emplace_back(copy);
    }
}

CustomPooledObject* CustomPool::MakeCopy() {
    CustomPooledObject* pooled = _copyMaker.Make<CustomPooledObject>(*this, _prefab);
    if (pooled == nullptr) {
        return nullptr;
    }
    pooled->SetPool(this);
    pooled->SetIsActive(false);
    return pooled;
}

CustomPooledObject* CustomPool::Take() {
    // Dropping destroyed copies first means the last entry, if there is one, can be used without a
    // null check. With A, B and C waiting and C destroyed, B is handed out.
    _inactiveObjects.erase(std::remove_if(_inactiveObjects.begin(), _inactiveObjects.end(),
                                          [](const auto& ref) { return !ref.IsAlive(); }),
                           _inactiveObjects.end());
    CustomPooledObject* pooled = nullptr;
    if (!_inactiveObjects.empty()) {
        pooled = _inactiveObjects.back().Get();
        _inactiveObjects.pop_back();
    } else {
        pooled = MakeCopy();
        if (pooled == nullptr) {
            return nullptr;
        }
    }
    _activeObjects.emplace_back(pooled);
    pooled->SetIsActive(true);
    return pooled;
}

CustomPooledObject* CustomPool::Get() {
    CustomPooledObject* pooled = Take();
    if (pooled != nullptr) {
        pooled->gameObject().SetActive(true);
    }
    return pooled;
}

CustomPooledObject* CustomPool::Get(const glm::vec3& position) {
    CustomPooledObject* pooled = Take();
    if (pooled != nullptr) {
        pooled->transform().SetPosition(position);
        pooled->gameObject().SetActive(true);
    }
    return pooled;
}

CustomPooledObject* CustomPool::Get(const glm::vec3& position, const glm::quat& rotation) {
    CustomPooledObject* pooled = Take();
    if (pooled != nullptr) {
        pooled->transform().SetPositionAndRotation(position, rotation);
        pooled->gameObject().SetActive(true);
    }
    return pooled;
}

CustomPooledObject* CustomPool::Get(const glm::vec3& position, const glm::quat& rotation,
                                    engine::Transform* parent) {
    CustomPooledObject* pooled = Take();
    if (pooled != nullptr) {
        // The parent comes first because the position and rotation that follow are relative to it.
        pooled->transform().SetParent(parent);
        pooled->transform().SetLocalPosition(position);
        pooled->transform().SetLocalRotation(rotation);
        pooled->gameObject().SetActive(true);
    }
    return pooled;
}

void CustomPool::Return(CustomPooledObject& activeObject) {
    auto it = std::find_if(_activeObjects.begin(), _activeObjects.end(),
                           [&](const auto& ref) { return ref.Get() == &activeObject; });
    if (it == _activeObjects.end()) {
        return;
    }
    // Leaving the active list before deactivation makes a second Return of the same copy, even one
    // made while it is being deactivated, do nothing.
    _activeObjects.erase(it);
    activeObject.StartNextLife();
    _inactiveObjects.emplace_back(activeObject);
    activeObject.gameObject().SetActive(false);
    activeObject.SetIsActive(false);
}

void CustomPool::ReturnAll() {
    // Return erases from the active list, so the loop walks a copy of it.
    const auto snapshot = _activeObjects;
    for (const auto& ref : snapshot) {
        if (CustomPooledObject* pooled = ref.Get()) {
            Return(*pooled);
        }
    }
}

} // namespace Driftwood::Pooling
