/*
 * Lends out copies of one template and takes them back, by moving references between a waiting
 * list and a handed-out list. The Get overloads share Take, which picks or makes a copy and marks
 * it, and differ in how they place the copy before activating it. Return undoes that step; a copy
 * can start it itself through the pool reference that MakeCopy stored in its marker.
 */
#include "app/pools/CustomPool.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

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
    // A count of zero or less makes no copies. These copies go straight into the waiting list,
    // because Return accepts handed-out copies only.
    for (int i = 0; i < _preinstantiatedObjects; ++i) {
        CustomPooledObject* copy = MakeCopy();
        if (copy == nullptr) {
            return;
        }
        copy->gameObject().SetActive(false);
        _inactiveObjects.emplace_back(copy);
    }
}

CustomPooledObject* CustomPool::MakeCopy() {
    if (_prefab.empty()) {
        // The flag is not reset, so a pool warns once however often it is asked for a copy.
        if (!_reportedNoTemplate) {
            _reportedNoTemplate = true;
            engine::Log::Warning("Driftwood -> Pooling -> CustomPool -> '" + gameObject().name() +
                                 "' has no template and cannot make copies");
        }
        return nullptr;
    }
    const engine::Transform& here = transform();
    // The engine reports a template it does not know.
    engine::GameObject* copy = engine().Instantiate(_prefab, here.position(), here.rotation(), &gameObject());
    if (copy == nullptr) {
        return nullptr;
    }
    auto* pooled = copy->GetComponent<CustomPooledObject>();
    if (pooled == nullptr) {
        pooled = &copy->AddComponent<CustomPooledObject>();
    }
    // The copy is in neither list at this point. The caller has to add it to one, or Return would
    // ignore it.
    pooled->SetPool(this);
    pooled->SetIsActive(false);
    return pooled;
}

CustomPooledObject* CustomPool::Take() {
    // Copies destroyed while waiting leave dead references. Dropping them first guarantees that
    // the last entry, taken below, is not null.
    _inactiveObjects.erase(std::remove_if(_inactiveObjects.begin(), _inactiveObjects.end(),
                                          [](const auto& ref) { return !ref.IsAlive(); }),
                           _inactiveObjects.end());
    CustomPooledObject* pooled = nullptr;
    if (!_inactiveObjects.empty()) {
        // Last in, first out: after A and then B are returned, the next call takes B.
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
        // A copy from the waiting list is still inactive here, so it is moved before it is
        // activated and does not appear at its old place.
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
        // The parent comes first because the local position and rotation are measured against it.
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
    // A second Return of the same copy, or a copy of another pool, ends here, so a copy cannot
    // enter the waiting list twice.
    if (it == _activeObjects.end()) {
        return;
    }
    _activeObjects.erase(it);
    _inactiveObjects.emplace_back(activeObject);
    activeObject.gameObject().SetActive(false);
    activeObject.SetIsActive(false);
}

void CustomPool::ReturnAll() {
    // Return erases from the active list, which would invalidate a loop running over that list, so
    // the loop walks a copy.
    const auto snapshot = _activeObjects;
    for (const auto& ref : snapshot) {
        if (CustomPooledObject* pooled = ref.Get()) {
            Return(*pooled);
        }
    }
}

} // namespace Driftwood::Pooling
