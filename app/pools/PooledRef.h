#pragma once

#include "app/pools/IPooledLife.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace Marlin {

namespace pools_detail {
// The life count on the object of `object` (a GameObject, or a component on one), or null.
IPooledLife* FindPooledLife(engine::Object* object);

IPooledLife* FindPooledLife(engine::GameObject& gameObject);

// Where the static type tells the object, no cross casts are needed to find its life count.
template <class T> IPooledLife* PooledLifeOf(T* object) {
    if (object == nullptr) {
        return nullptr;
    }
    if constexpr (std::is_base_of_v<engine::GameObject, T>) {
        return FindPooledLife(*object);
    } else if constexpr (std::is_base_of_v<engine::Component, T>) {
        return FindPooledLife(object->gameObject());
    } else if constexpr (std::is_base_of_v<engine::Object, T>) {
        return FindPooledLife(object);
    } else {
        return FindPooledLife(dynamic_cast<engine::Object*>(object));
    }
}
} // namespace pools_detail

// A handle to a pooled copy (its GameObject, a component on it, or an interface one of those
// implements). It remembers the life it was taken in and reads as none once the copy is
// destroyed or goes back to its pool, and stays none when the copy is handed out again. On an
// object that no pool owns it reads like an engine::Ref. Keep these, never raw pointers, to
// pooled things across frames.
template <class T> class PooledRef {
public:
    PooledRef() = default;
    PooledRef(std::nullptr_t) {}
    PooledRef(T* object) : _ref(object) {
        if (IPooledLife* life = pools_detail::PooledLifeOf(_ref.Get())) {
            _life = life;
            _generation = life->Generation();
        }
    }
    PooledRef(T& object) : PooledRef(&object) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> PooledRef(const PooledRef<U>& other)
        : _ref(other._ref), _life(other._life), _generation(other._generation) {}

    // The copy while it is still in the life this handle was taken in; else null.
    T* Get() const {
        if (_life.IsExpired()) {
            return nullptr;
        }
        if (const IPooledLife* life = _life.Get(); life != nullptr && life->Generation() != _generation) {
            return nullptr;
        }
        return _ref.Get();
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool IsAlive() const { return Get() != nullptr; }
    void Reset() { *this = PooledRef(); }

    friend bool operator==(const PooledRef& a, const PooledRef& b) { return a.Get() == b.Get(); }
    friend bool operator==(const PooledRef& a, const T* b) { return a.Get() == b; }
    friend bool operator==(const PooledRef& a, std::nullptr_t) { return a.Get() == nullptr; }

private:
    template <class U> friend class PooledRef;

    engine::Ref<T> _ref;
    engine::Ref<IPooledLife> _life;
    std::uint32_t _generation = 0;
};

} // namespace Marlin
