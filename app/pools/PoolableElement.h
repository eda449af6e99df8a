#pragma once

#include "app/pools/IPool.h"
#include "engine/core/Component.h"
#include "engine/event/Event.h"

namespace Marlin {

// Added by a Pool to each of its copies: knows the owning pool and raises the copy's
// activation notifications.
class PoolableElement : public engine::Component, public IPoolable, public IPoolControl {
public:
    // The owning pool, or null (none set, or it was destroyed).
    IPool* Pool() const;
    // `pool` must be an engine object (a component) or outlive this element.
    void SetPool(IPool* pool);

    engine::Event<>& OnActivatedEvent() override { return _onActivatedEvent; }
    engine::Event<>& OnDeactivatedEvent() override { return _onDeactivatedEvent; }
    bool Return() override;
    bool Remove() override;

    void CallOnActivated() override { _onActivatedEvent.Raise(); }
    void CallOnDeactivated() override { _onDeactivatedEvent.Raise(); }

private:
    IPool* _pool = nullptr;
    // When the pool is an engine object, its life decides whether `_pool` may still be used.
    engine::Ref<engine::Object> _poolObject;
    bool _poolIsObject = false;
    engine::Event<> _onActivatedEvent;
    engine::Event<> _onDeactivatedEvent;
};

} // namespace Marlin
