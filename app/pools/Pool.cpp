/*
 * Keeps the copies of one template in a list of all of them, and each also in either the active or
 * the waiting list. Get reuses the last waiting copy or makes one, activates it and then notifies
 * its IPoolControl components; Return moves it back, deactivates it and notifies them again.
 * Remove goes through Return before destroying, so a copy that is out still gets its deactivation
 * calls. The lists do not own the copies, so Fill and Get first drop entries destroyed elsewhere.
 */
#include "app/pools/Pool.h"

#include "app/pools/PoolableElement.h"
#include "engine/core/Assert.h"
#include "engine/core/Engine.h"

#include <algorithm>

namespace Marlin {
namespace {

using ItemList = std::vector<engine::Ref<engine::GameObject>>;

bool Erase(ItemList& list, const engine::GameObject& object) {
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& ref) { return ref.Get() == &object; });
    if (it == list.end()) {
        return false;
    }
    list.erase(it);
    return true;
}

void RemoveDead(ItemList& list) {
    list.erase(std::remove_if(list.begin(), list.end(), [](const auto& ref) { return !ref.IsAlive(); }),
               list.end());
}

} // namespace

Pool& Pool::Create(const std::string& prefab, int initialCount, const std::string& gameObjectName,
                   engine::GameObject* parent) {
    WARDEN_ASSERT(parent != nullptr || engine::Engine::Current() != nullptr,
                  "a pool was created with no engine");
    engine::Scene& scene = parent != nullptr ? parent->scene() : engine::Engine::Current()->activeScene();
    Pool& pool = scene.CreateObject(gameObjectName, parent).AddComponent<Pool>();
    pool._prefab = prefab;
    pool._initialCount = initialCount;
    // Fill reads the template name and the count, so both must be set before it.
    pool.Fill();
    return pool;
}

void Pool::Fill() {
    ForgetDestroyed();
    // Living copies count whether out or waiting: with an initial count of 5 and 3 alive, 2 are
    // made; with 7 alive the result is -2 and the loop does not run.
    const int missing = _initialCount - static_cast<int>(_allItemsList.size());
    for (int i = 0; i < missing; ++i) {
        if (MakeCopy(false) == nullptr) {
            return;
        }
    }
}

engine::GameObject* Pool::MakeCopy(bool activeAfterAdding) {
    // A template may carry its own element already (to subscribe to it); one per copy is enough.
    auto* element = _copyMaker.Make<PoolableElement>(*this, _prefab);
    if (element == nullptr) {
        return nullptr;
    }
    engine::GameObject* copy = &element->gameObject();
    // The suffix is the current list size, so names can repeat: after copy 1 of 0, 1 and 2 is
    // removed, the next is 2 again.
    copy->SetName("Pooled_" + _prefab + "_" + std::to_string(_allItemsList.size()));
    element->SetPool(this);
    _allItemsList.emplace_back(copy);
    (activeAfterAdding ? _activeItemsList : _inactiveItemsList).emplace_back(copy);
    if (copy->activeSelf() != activeAfterAdding) {
        copy->SetActive(activeAfterAdding);
    }
    return copy;
}

void Pool::ForgetDestroyed() {
    RemoveDead(_allItemsList);
    RemoveDead(_activeItemsList);
    RemoveDead(_inactiveItemsList);
}

engine::GameObject* Pool::Get() {
    ForgetDestroyed();
    engine::GameObject* copy = nullptr;
    if (!_inactiveItemsList.empty()) {
        copy = _inactiveItemsList.back().Get();
        _inactiveItemsList.pop_back();
        _activeItemsList.emplace_back(copy);
        copy->SetActive(true);
    } else {
        copy = MakeCopy(true);
        if (copy == nullptr) {
            return nullptr;
        }
    }
    // A CallOnActivated handler may destroy the copy; the reference then gives null instead of a
    // dangling pointer.
    engine::Ref<engine::GameObject> alive(copy);
    for (IPoolControl* control : copy->GetComponents<IPoolControl>()) {
        control->CallOnActivated();
    }
    return alive.Get();
}

bool Pool::Return(engine::GameObject& gameObject) {
    // Erasing doubles as the membership test, so a waiting or foreign object is refused before
    // anything changes.
    if (!Erase(_activeItemsList, gameObject)) {
        return false;
    }
    if (auto* element = gameObject.GetComponent<PoolableElement>()) {
        element->StartNextLife();
    }
    _inactiveItemsList.emplace_back(gameObject);
    gameObject.SetActive(false);
    for (IPoolControl* control : gameObject.GetComponents<IPoolControl>()) {
        control->CallOnDeactivated();
    }
    return true;
}

void Pool::ReturnAll() {
    // Return changes the active list, and its handlers may destroy other copies, hence the
    // snapshot and the null check.
    const ItemList snapshot = _activeItemsList;
    for (const auto& ref : snapshot) {
        if (engine::GameObject* copy = ref.Get()) {
            Return(*copy);
        }
    }
}

bool Pool::Remove(engine::GameObject& gameObject) {
    if (!Erase(_allItemsList, gameObject)) {
        return false;
    }
    // For a copy that is out, this puts it in the waiting list, which is why that list is erased
    // from afterwards; for a waiting one it does nothing.
    Return(gameObject);
    Erase(_inactiveItemsList, gameObject);
    engine().Destroy(gameObject);
    return true;
}

void Pool::RemoveAll() {
    const ItemList snapshot = _allItemsList;
    for (const auto& ref : snapshot) {
        if (engine::GameObject* copy = ref.Get()) {
            Remove(*copy);
        }
    }
}

} // namespace Marlin
