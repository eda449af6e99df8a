#pragma once

#include <cstdint>

namespace Marlin {

// The life count of a pooled copy: every return to its pool ends one life and starts the next,
// so a handle kept from an earlier life can tell that the copy it sees is no longer its own
// (PooledRef). Implemented by the pools' markers on each copy.
class IPooledLife {
public:
    virtual ~IPooledLife() = default;
    virtual std::uint32_t Generation() const = 0;
};

} // namespace Marlin
