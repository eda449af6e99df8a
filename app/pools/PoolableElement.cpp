/*
 * Forwards a copy's return or removal to its pool, and answers false when there is none.
 */
#include "app/pools/PoolableElement.h"

namespace Marlin {

IPool* PoolableElement::Pool() const {
    if (_poolIsObject && _poolObject.Get() == nullptr) {
        return nullptr;
    }
    return _pool;
}

void PoolableElement::SetPool(IPool* pool) {
    _pool = pool;
    // Gives null for a pool that is not an engine object; Pool() then returns the pointer without
    // a life check.
    auto* object = dynamic_cast<engine::Object*>(pool);
    _poolIsObject = object != nullptr;
    _poolObject = object;
}

bool PoolableElement::Return() {
    IPool* pool = Pool();
    return pool != nullptr && pool->Return(gameObject());
}

bool PoolableElement::Remove() {
    IPool* pool = Pool();
    return pool != nullptr && pool->Remove(gameObject());
}

} // namespace Marlin
