#pragma once

#include "engine/core/Object.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <typeindex>
#include <utility>
#include <vector>

namespace engine {

// Identifies a subscription made with a callable, for unsubscribing it later.
struct EventToken {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    friend bool operator==(EventToken a, EventToken b) { return a.id == b.id; }
};

// A multicast callback list. Subscribers run synchronously in subscription order over a
// snapshot taken when raising starts: a subscriber may (un)subscribe anyone while being called;
// the change applies from the next raise. A member subscriber that is an engine Object and has
// been destroyed is skipped, never called; so is a callable subscribed on behalf of an owner that
// has been destroyed, and the raise that finds it gone drops it from the list.
template <class... Args> class Event {
public:
    using Callback = std::function<void(Args...)>;

    EventToken Subscribe(Callback callback) {
        EventToken token{NextTokenId()};
        Entry entry;
        entry.token = token;
        entry.callback = std::move(callback);
        Mutable().push_back(std::move(entry));
        return token;
    }
    // A callable on behalf of `owner` (the object whose state it touches): skipped and dropped
    // once the owner is destroyed, so the owner needs no unsubscribe to stay safe.
    EventToken Subscribe(const Ref<Object>& owner, Callback callback) {
        EventToken token{NextTokenId()};
        Entry entry;
        entry.token = token;
        entry.owner = owner;
        entry.callback = std::move(callback);
        Mutable().push_back(std::move(entry));
        return token;
    }

    // Subscribes `object.method`; identity is the pair, so the same pair can be unsubscribed.
    template <class T> void Subscribe(T& object, void (T::*method)(Args...)) {
        Entry entry;
        entry.object = &object;
        entry.method = MethodKey(method);
        if constexpr (std::is_base_of_v<Object, T>) {
            Ref<T> ref(object);
            entry.callback = [ref, method](Args... args) {
                if (T* alive = ref.Get()) {
                    (alive->*method)(args...);
                }
            };
        } else {
            T* target = &object;
            entry.callback = [target, method](Args... args) {
                (target->*method)(args...);
            };
        }
        Mutable().push_back(std::move(entry));
    }

    void Unsubscribe(EventToken token) {
        RemoveFirst([&](const Entry& e) { return e.token.id != 0 && e.token == token; });
    }
    template <class T> void Unsubscribe(T& object, void (T::*method)(Args...)) {
        const void* target = &object;
        auto key = MethodKey(method);
        RemoveFirst([&](const Entry& e) { return e.object == target && e.method == key; });
    }
    void Clear() { _entries.reset(); }

    void Raise(Args... args) const {
        // Holding the list keeps it immutable while raising: changes copy it first.
        std::shared_ptr<const std::vector<Entry>> snapshot = _entries;
        if (snapshot == nullptr) {
            return;
        }
        bool ownerGone = false;
        for (const Entry& entry : *snapshot) {
            if (entry.owner.IsExpired()) {
                ownerGone = true;
                continue;
            }
            entry.callback(args...);
        }
        if (ownerGone) {
            snapshot.reset();
            DropGoneOwners();
        }
    }
    void operator()(Args... args) const { Raise(std::forward<Args>(args)...); }

    std::size_t subscriberCount() const { return _entries != nullptr ? _entries->size() : 0; }
    bool empty() const { return subscriberCount() == 0; }

private:
    struct MethodIdentity {
        std::type_index type = typeid(void);
        unsigned char bytes[2 * sizeof(void*)] = {};
        friend bool operator==(const MethodIdentity& a, const MethodIdentity& b) {
            return a.type == b.type && std::memcmp(a.bytes, b.bytes, sizeof(a.bytes)) == 0;
        }
    };
    struct Entry {
        EventToken token;
        Ref<Object> owner; // set for callables subscribed on behalf of an owner
        const void* object = nullptr;
        MethodIdentity method;
        Callback callback;
    };

    template <class M> static MethodIdentity MethodKey(M method) {
        static_assert(sizeof(M) <= sizeof(MethodIdentity::bytes), "member pointer too large");
        MethodIdentity id;
        id.type = typeid(M);
        std::memcpy(id.bytes, &method, sizeof(M));
        return id;
    }

    static std::uint64_t NextTokenId() {
        static std::uint64_t next = 0;
        return ++next;
    }

    // Copy on write while a raise holds the list.
    std::vector<Entry>& Mutable() const {
        if (_entries == nullptr) {
            _entries = std::make_shared<std::vector<Entry>>();
        } else if (_entries.use_count() > 1) {
            _entries = std::make_shared<std::vector<Entry>>(*_entries);
        }
        return *_entries;
    }

    template <class Pred> void RemoveFirst(Pred pred) {
        if (_entries == nullptr) {
            return;
        }
        for (std::size_t i = 0; i < _entries->size(); ++i) {
            if (pred((*_entries)[i])) {
                auto& list = Mutable();
                list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
                return;
            }
        }
    }

    void DropGoneOwners() const {
        if (_entries == nullptr) {
            return;
        }
        auto& list = Mutable();
        list.erase(
            std::remove_if(list.begin(), list.end(), [](const Entry& e) { return e.owner.IsExpired(); }),
            list.end());
    }

    // Mutable so that a raise may drop the entries of owners it found gone.
    mutable std::shared_ptr<std::vector<Entry>> _entries;
};

} // namespace engine
