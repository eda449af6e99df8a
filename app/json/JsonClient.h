#pragma once

#include "app/json/IJsonConverter.h"

#include <string_view>

namespace Marlin {

// A JSON conversion the JsonManager forwards to: a data asset named by the `json` settings
// group, or set on the JsonManager component in the scene.
class JsonClient : public IJsonConverter {
protected:
    // True when `json` holds nothing but whitespace.
    static bool IsBlank(std::string_view json);
};

// Writes and reads the fields listed in Marlin::JsonFields<T> as one JSON object, in list order.
// Reading starts from a default T: fields missing from the text keep their defaults, unknown keys
// are ignored, and a field of the wrong kind keeps its default with a warning. Text that is not
// a JSON object, or a type without a field list, is an error.
class SimpleJsonClient final : public JsonClient {
public:
    std::optional<std::string> SerializeValue(const JsonSource& obj) override;
    bool DeserializeValue(std::string_view json, JsonTarget& into) override;
};

// Writes and reads through the JSON library's own conversions for T (to_json / from_json by ADL,
// or an adl_serializer specialisation, including the library's built-ins for numbers, strings,
// containers), with the library's defaults: compact text, keys in the library's order. Errors of
// the library are caught and logged.
class FullJsonClient final : public JsonClient {
public:
    std::optional<std::string> SerializeValue(const JsonSource& obj) override;
    bool DeserializeValue(std::string_view json, JsonTarget& into) override;
};

} // namespace Marlin
