#pragma once

// The type-erased object a JSON client works on. Serialize<T> and Deserialize<T> are templates
// and cannot be virtual, so IJsonConverter wraps the caller's object in a JsonSource (to write
// text) or a JsonTarget (to read text into) and hands that to the client's virtual slots. Each
// view offers both conversions the clients use, resolved for T at the call site:
// - the field list of Marlin::JsonFields<T> (SimpleJsonClient), as an ordered JSON object;
// - the library's own to_json / from_json for T, found by ADL or an adl_serializer
//   specialisation (FullJsonClient).
// A view whose T lacks a conversion says so (Has...() false) and the client reports it.

#include "app/json/JsonFields.h"

#include <nlohmann/json.hpp>
#include <string>
#include <typeinfo>
#include <vector>

namespace Marlin {

// A readable name of a type for log lines ("prison::CellSave").
std::string JsonTypeName(const std::type_info& type);

template <class T>
concept HasLibraryToJson = requires(nlohmann::json& json, const T& value) {
    nlohmann::adl_serializer<T>::to_json(json, value);
};
template <class T>
concept HasLibraryFromJson = requires(const nlohmann::json& json, T& value) {
    nlohmann::adl_serializer<T>::from_json(json, value);
}
|| requires(const nlohmann::json& json) {
    { nlohmann::adl_serializer<T>::from_json(json) } -> std::convertible_to<T>;
};

// An object to write as JSON.
class JsonSource {
public:
    virtual ~JsonSource() = default;
    virtual std::string TypeName() const = 0;
    virtual bool HasFields() const = 0;
    // The listed fields, in list order. Only when HasFields().
    virtual nlohmann::ordered_json FieldsToJson() const = 0;
    virtual bool HasLibraryConversion() const = 0;
    // Through the library; may throw nlohmann::json::exception (and whatever a user's to_json
    // throws). Only when HasLibraryConversion().
    virtual nlohmann::json LibraryToJson() const = 0;
};

// An object to read JSON into; it starts as a value-initialised T.
class JsonTarget {
public:
    virtual ~JsonTarget() = default;
    virtual std::string TypeName() const = 0;
    virtual bool HasFields() const = 0;
    // Reads the listed fields present in `object`; a field of the wrong kind keeps its value and
    // adds a line to `problems`. Only when HasFields().
    virtual void FieldsFromJson(const nlohmann::ordered_json& object, std::vector<std::string>& problems) = 0;
    virtual bool HasLibraryConversion() const = 0;
    // Through the library; may throw. The object is assigned only when the conversion succeeds.
    virtual void LibraryFromJson(const nlohmann::json& json) = 0;
};

template <class T> class TypedJsonSource final : public JsonSource {
public:
    explicit TypedJsonSource(const T& value) : _value(&value) {}
    std::string TypeName() const override { return JsonTypeName(typeid(T)); }
    bool HasFields() const override { return HasJsonFields<T>; }
    nlohmann::ordered_json FieldsToJson() const override {
        if constexpr (HasJsonFields<T>) {
            return json_fields_detail::ObjectToJson(*_value);
        } else {
            return nullptr;
        }
    }
    bool HasLibraryConversion() const override { return HasLibraryToJson<T>; }
    nlohmann::json LibraryToJson() const override {
        if constexpr (HasLibraryToJson<T>) {
            return nlohmann::json(*_value);
        } else {
            return nullptr;
        }
    }

private:
    const T* _value;
};

template <class T> class TypedJsonTarget final : public JsonTarget {
public:
    explicit TypedJsonTarget(T& value) : _value(&value) {}
    std::string TypeName() const override { return JsonTypeName(typeid(T)); }
    bool HasFields() const override { return HasJsonFields<T>; }
    void FieldsFromJson(const nlohmann::ordered_json& object, std::vector<std::string>& problems) override {
        if constexpr (HasJsonFields<T>) {
            json_fields_detail::ObjectFromJson(object, *_value, "", problems);
        }
    }
    bool HasLibraryConversion() const override { return HasLibraryFromJson<T>; }
    void LibraryFromJson(const nlohmann::json& json) override {
        if constexpr (HasLibraryFromJson<T>) {
            *_value = json.get<T>();
        }
    }

private:
    T* _value;
};

} // namespace Marlin
