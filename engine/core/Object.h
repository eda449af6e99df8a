#pragma once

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

private:
    std::shared_ptr<LifeBlock> _life;
    std::uint64_t _instanceId;
};

// A safe reference: reads as none once its object is destroyed. Never dangles.
template <class T> class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : _life(object != nullptr ? object->Life() : nullptr), _ptr(object) {}
    Ref(T& object) : Ref(&object) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(other.Get()) {}

    T* Get() const { return (_life != nullptr && _life->object != nullptr) ? _ptr : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool IsAlive() const { return Get() != nullptr; }
    void Reset() {
        _life.reset();
        _ptr = nullptr;
    }

    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

private:
    std::shared_ptr<LifeBlock> _life;
    T* _ptr = nullptr;
};

} // namespace engine
