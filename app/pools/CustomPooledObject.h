#pragma once

#include "app/pools/ICustomPoolable.h"
#include "engine/core/Component.h"

namespace Driftwood::Pooling {

// The marker on every CustomPool copy: its pool and whether it is handed out.
class CustomPooledObject : public engine::Component, public ICustomPoolable, public ICustomPoolableControl {
public:
    CustomPool* Pool() const override;
    void SetPool(CustomPool* pool) override;
    bool IsActive() const override { return _isActive; }
    void SetIsActive(bool isActive) override { _isActive = isActive; }
    // Its pool's Return of itself; nothing without a pool.
    void Return() override;

private:
    engine::Ref<CustomPool> _pool;
    bool _isActive = false;
};

} // namespace Driftwood::Pooling
