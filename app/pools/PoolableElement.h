#pragma once

#include "app/pools/IPool.h"
#include "app/pools/IPooledLife.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/event/Event.h"

#include <cstdint>

namespace Marlin {

// Added by a Pool to each of its copies: knows the owning pool, counts the copy's lives and
// raises the copy's activation notifications.
class PoolableElement : public engine::Component, public IPoolable, public IPoolControl, public IPooledLife {
public:
    // The owning pool, or null (none set, or it was destroyed).
    IPool* Pool() const { return _pool.Get(); }
    // Held weakly: a pool that is not an engine object (a component) reads as none.
    void SetPool(IPool* pool) { _pool = pool; }

    engine::Event<>& OnActivatedEvent() override { return _onActivatedEvent; }
    engine::Event<>& OnDeactivatedEvent() override { return _onDeactivatedEvent; }
    bool Return() override;
    bool Remove() override;

    void CallOnActivated() override { _onActivatedEvent.Raise(); }
    void CallOnDeactivated() override { _onDeactivatedEvent.Raise(); }

    // Bumped by the pool as the copy goes back, before it is deactivated.
    std::uint32_t Generation() const override { return _generation; }
    void StartNextLife() { ++_generation; }

private:
    engine::Ref<IPool> _pool;
    std::uint32_t _generation = 0;
    engine::Event<> _onActivatedEvent;
    engine::Event<> _onDeactivatedEvent;
};

} // namespace Marlin
