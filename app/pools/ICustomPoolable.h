#pragma once

namespace Driftwood::Pooling {

class CustomPool;

// A CustomPool copy as its users see it.
class ICustomPoolable {
public:
    virtual ~ICustomPoolable() = default;
    // The owning pool, or null.
    virtual CustomPool* Pool() const = 0;
    // Whether the copy is handed out.
    virtual bool IsActive() const = 0;
    // Hands the copy back to its pool.
    virtual void Return() = 0;
};

// What a CustomPool sets on its copies.
class ICustomPoolableControl {
public:
    virtual ~ICustomPoolableControl() = default;
    virtual CustomPool* Pool() const = 0;
    virtual void SetPool(CustomPool* pool) = 0;
    virtual bool IsActive() const = 0;
    virtual void SetIsActive(bool isActive) = 0;
};

} // namespace Driftwood::Pooling
