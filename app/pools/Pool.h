#pragma once

#include "app/pools/IPool.h"
#include "app/pools/PoolCopyMaker.h"
#include "engine/core/Component.h"

#include <string>
#include <vector>

namespace Marlin {

// Copies of one engine template (by its registered name), kept as children of the pool's object.
// Waiting copies are inactive, so their frame ticks stop. Every copy the pool owns is in exactly
// one of the active and inactive lists. There is no upper bound: Get makes a new copy when none
// is waiting.
class Pool : public engine::Component, public IPool {
public:
    // `prefab`: the template name; `initialCount`: copies to have ready once the pool is created.
    explicit Pool(std::string prefab = {}, int initialCount = 0)
        : _prefab(std::move(prefab)), _initialCount(initialCount) {}

    // A new object `gameObjectName` (a root of the active scene, or a child of `parent`) holding a
    // pool of `prefab` filled with `initialCount` inactive copies.
    static Pool& Create(const std::string& prefab, int initialCount, const std::string& gameObjectName,
                        engine::GameObject* parent = nullptr);

    const std::string& Prefab() const { return _prefab; }
    void SetPrefab(std::string prefab) { _prefab = std::move(prefab); }
    int InitialCount() const { return _initialCount; }
    void SetInitialCount(int initialCount) { _initialCount = initialCount; }

    using IPool::Get;
    // The last returned waiting copy, moved to the end of the active list and activated, or a new
    // active copy; then CallOnActivated on the IPoolControl components of the copy's own object.
    engine::GameObject* Get() override;
    // When `gameObject` is out: starts its next life (every PooledRef to it reads as none from
    // now on), moves it to the end of the waiting list, deactivates it, then calls
    // CallOnDeactivated on its IPoolControl components.
    bool Return(engine::GameObject& gameObject) override;
    // Returns every copy of a snapshot of the active list, in list order.
    void ReturnAll() override;
    // When the pool owns `gameObject`: forgets it (returning it first when it is out, which raises
    // its deactivation) and destroys it at the end of the frame.
    bool Remove(engine::GameObject& gameObject) override;
    // Removes every owned copy, in creation order.
    void RemoveAll() override;

    // Makes copies until the pool owns InitialCount(); none when it owns that many already.
    void Fill();

    // Every owned copy in creation order; the handed-out ones; the waiting ones, last returned last.
    const std::vector<engine::Ref<engine::GameObject>>& AllItems() const { return _allItemsList; }
    const std::vector<engine::Ref<engine::GameObject>>& ActiveItems() const { return _activeItemsList; }
    const std::vector<engine::Ref<engine::GameObject>>& InactiveItems() const { return _inactiveItemsList; }

protected:
    void OnCreate() override { Fill(); }

private:
    // A new copy named "Pooled_<template>_<copies owned before it>", with a PoolableElement.
    engine::GameObject* MakeCopy(bool activeAfterAdding);
    // Copies destroyed by someone else are forgotten.
    void ForgetDestroyed();

    std::string _prefab;
    int _initialCount = 0;
    std::vector<engine::Ref<engine::GameObject>> _allItemsList;
    std::vector<engine::Ref<engine::GameObject>> _activeItemsList;
    std::vector<engine::Ref<engine::GameObject>> _inactiveItemsList;
    PoolCopyMaker _copyMaker{"Marlin -> Pooling -> Pool"};
};

} // namespace Marlin
