#pragma once

#include "app/json/JsonValueRef.h"

#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace Marlin {

// Converts objects to JSON text and back.
//
// Serialize<T> and Deserialize<T> are templates over the caller's type; they wrap the object in
// a JsonSource / JsonTarget (JsonValueRef.h) and call the two virtual slots, SerializeValue and
// DeserializeValue, which clients and the JsonManager implement once for every type.
//
// Failures never throw: Serialize gives none, TryDeserialize gives none and Deserialize a
// value-initialised T. Malformed text, a missing conversion for T and a library error each
// write one error line naming the type; empty (or all-blank) text is not an error, it just
// means "no value", and gives none without a log line.
class IJsonConverter {
public:
    virtual ~IJsonConverter() = default;

    template <class T> std::optional<std::string> Serialize(const T& obj) {
        TypedJsonSource<T> source(obj);
        return SerializeValue(source);
    }
    // A new T read from `json`, or none when it cannot be read. T must be default-constructible.
    template <class T> std::optional<T> TryDeserialize(std::string_view json) {
        static_assert(std::is_default_constructible_v<T>, "JSON is read into a new, default T");
        T value{};
        TypedJsonTarget<T> target(value);
        if (!DeserializeValue(json, target)) {
            return std::nullopt;
        }
        return value;
    }
    // As TryDeserialize, with a value-initialised T when it cannot be read.
    template <class T> T Deserialize(std::string_view json) {
        std::optional<T> value = TryDeserialize<T>(json);
        return value.has_value() ? std::move(*value) : T{};
    }

    // The JSON text of `obj`, or none (logged) when it cannot be written.
    virtual std::optional<std::string> SerializeValue(const JsonSource& obj) = 0;
    // Reads `json` into `into`; false (logged, unless the text is blank) when it cannot.
    virtual bool DeserializeValue(std::string_view json, JsonTarget& into) = 0;
};

} // namespace Marlin
