/*
 * Forwards a copy's own Return and Remove to its owning pool; without one both give false.
 */
#include "app/pools/PoolableElement.h"

namespace Marlin {

bool PoolableElement::Return() {
    IPool* pool = Pool();
    return pool != nullptr && pool->Return(gameObject());
}

bool PoolableElement::Remove() {
    IPool* pool = Pool();
    return pool != nullptr && pool->Remove(gameObject());
}

} // namespace Marlin
