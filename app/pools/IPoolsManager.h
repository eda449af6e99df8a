#pragma once

#include "engine/core/GameObject.h"

#include <string>
#include <type_traits>
#include <vector>

namespace Marlin {

namespace pools_detail {
template <class Type>
concept HasToString = requires(const Type& type) {
    { ToString(type) } -> std::convertible_to<std::string>;
};
} // namespace pools_detail

// One pool per kind of template, reached by the kind's string (its ITypedElement::TypeAsString).
class IPoolsManager {
public:
    virtual ~IPoolsManager() = default;
    // The type strings that have a pool, in the order the pools were made.
    virtual std::vector<std::string> AvailableTypes() const = 0;
    // A copy from the type's pool, or null when the type has none.
    virtual engine::GameObject* Get(const std::string& typeAsString) = 0;
    // The template name of the type's pool; empty when the type has none.
    virtual std::string GetPrefab(const std::string& typeAsString) const = 0;
    // Hands `go` back to (or destroys it through) the pool of its ITypedElement's type; false when
    // it has no such component or its type has no pool, else the pool's answer.
    virtual bool Return(engine::GameObject& go) = 0;
    virtual void ReturnAll() = 0;
    virtual bool Remove(engine::GameObject& go) = 0;
    virtual void RemoveAll() = 0;

    // Component T of a copy from the type's pool, or null.
    template <class T> T* Get(const std::string& typeAsString) {
        engine::GameObject* object = Get(typeAsString);
        return object != nullptr ? object->GetComponent<T>() : nullptr;
    }
    // As above, keyed by the string form of `type`: `ToString(type)` found by argument-dependent
    // lookup (as enumerations of the framework provide), or the number of an arithmetic type.
    template <class T, class Type>
    requires(!std::is_convertible_v<const Type&, std::string>) T* Get(const Type& type) {
        if constexpr (pools_detail::HasToString<Type>) {
            return Get<T>(std::string(ToString(type)));
        } else {
            static_assert(std::is_arithmetic_v<Type>,
                          "the type key needs a ToString(type) to be found by ADL");
            return Get<T>(std::to_string(type));
        }
    }
};

} // namespace Marlin
