#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <type_traits>

namespace engine {

class Object;

// Shared by an object and every reference to it; the object clears it when it dies.
struct LifeBlock {
    Object* object = nullptr;
};

// Base of scene objects and components: identity and a lifetime that references can observe.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // Unique for the process, never reused.
    std::uint64_t InstanceId() const { return _instanceId; }
    const std::shared_ptr<LifeBlock>& Life() const { return _life; }
    // Objects of the process made and not yet destroyed: scene objects and components, active
    // or not (pooled copies too). A figure that keeps growing in steady play is a leak.
    static std::size_t LiveCount();

private:
    std::shared_ptr<LifeBlock> _life;
    std::uint64_t _instanceId;
};

namespace detail {
// The life block of the engine object behind `object`: its own for an Object, found by a cross
// cast for an interface an Object implements; null for null or for anything else.
template <class T> std::shared_ptr<LifeBlock> LifeOf(T* object) {
    if (object == nullptr) {
        return nullptr;
    }
    if constexpr (std::is_base_of_v<Object, T>) {
        return object->Life();
    } else {
        static_assert(std::is_polymorphic_v<T>,
                      "Ref<T> needs an engine Object or an interface one implements");
        const auto* engineObject = dynamic_cast<const Object*>(object);
        return engineObject != nullptr ? engineObject->Life() : nullptr;
    }
}
} // namespace detail

// A safe reference: reads as none once its object is destroyed. Never dangles. T is an engine
// Object or an interface implemented by one (a weak handle to an interface); anything else that
// is not an Object reads as none.
template <class T> class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : _life(detail::LifeOf(object)), _ptr(_life != nullptr ? object : nullptr) {}
    Ref(T& object) : Ref(&object) {}
    // Shares the other's life block: no cross cast to find it again.
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) {
        if (U* object = other.Get()) {
            _life = other._life;
            _ptr = object;
        }
    }

    T* Get() const { return (_life != nullptr && _life->object != nullptr) ? _ptr : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool IsAlive() const { return Get() != nullptr; }
    // Was given an object, and that object is gone since (a null Ref is not expired).
    bool IsExpired() const { return _life != nullptr && _life->object == nullptr; }
    void Reset() {
        _life.reset();
        _ptr = nullptr;
    }

    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

private:
    template <class U> friend class Ref;

    std::shared_ptr<LifeBlock> _life;
    T* _ptr = nullptr;
};

} // namespace engine
