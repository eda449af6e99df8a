#pragma once

#include "app/pools/ICustomPoolable.h"
#include "app/pools/IPooledLife.h"
#include "engine/core/Component.h"

#include <cstdint>

namespace Driftwood::Pooling {

// The marker on every CustomPool copy: its pool, whether it is handed out, and its life count.
class CustomPooledObject : public engine::Component,
                           public ICustomPoolable,
                           public ICustomPoolableControl,
                           public Marlin::IPooledLife {
public:
    CustomPool* Pool() const override;
    void SetPool(CustomPool* pool) override;
    bool IsActive() const override { return _isActive; }
    void SetIsActive(bool isActive) override { _isActive = isActive; }
    // Its pool's Return of itself; nothing without a pool.
    void Return() override;

    // Bumped by the pool as the copy goes back, before it is deactivated.
    std::uint32_t Generation() const override { return _generation; }
    void StartNextLife() { ++_generation; }

private:
    engine::Ref<CustomPool> _pool;
    bool _isActive = false;
    std::uint32_t _generation = 0;
};

} // namespace Driftwood::Pooling
