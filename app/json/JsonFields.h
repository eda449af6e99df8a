#pragma once

// The serializable fields of a type: C++ has no reflection, so a type that SimpleJsonClient
// should read and write lists its fields once, next to its definition:
//
//     struct CellSave { int level = 0; std::string name; std::vector<int> beds; };
//     template <> struct Marlin::JsonFields<CellSave> {
//         static constexpr auto fields = std::make_tuple(MakeJsonField("level", &CellSave::level),
//                                                        MakeJsonField("name", &CellSave::name),
//                                                        MakeJsonField("beds", &CellSave::beds));
//     };
//
// Field types: bool, integers, floating point, enumerations (as their number), std::string,
// std::vector of these, and types that have a field list themselves (nested objects). Anything
// else is refused at compile time. Declare the list before the first use of the type as JSON.

#include "app/json/JsonNumbers.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

namespace Marlin {

// One serializable field: its name in the JSON object and the member it reads and writes.
template <class T, class M> struct JsonField {
    const char* name;
    M T::*member;
};

template <class T, class M> constexpr JsonField<T, M> MakeJsonField(const char* name, M T::*member) {
    return {name, member};
}

// Specialise with `static constexpr auto fields = std::make_tuple(MakeJsonField(...), ...)`;
// an empty tuple lists a type without serializable fields (it writes "{}").
template <class T> struct JsonFields {};

template <class T>
concept HasJsonFields = requires {
    std::tuple_size<std::remove_cvref_t<decltype(JsonFields<T>::fields)>>::value;
};

namespace json_fields_detail {

template <class M> struct IsVector : std::false_type {};
template <class E, class A> struct IsVector<std::vector<E, A>> : std::true_type {};

template <class M> constexpr bool IsSupported() {
    if constexpr (std::is_arithmetic_v<M> || std::is_enum_v<M> || std::is_same_v<M, std::string> ||
                  HasJsonFields<M>) {
        return true;
    } else if constexpr (IsVector<M>::value) {
        return IsSupported<typename M::value_type>();
    } else {
        return false;
    }
}

// The JSON number of a float as its shortest decimal text reads, so 0.1f is written as 0.1 and
// not 0.10000000149011612; reading it back as float gives the same float.
inline double ShortestDouble(float value) {
    if (!std::isfinite(value)) {
        return static_cast<double>(value); // written as null, as the library does
    }
    using FloatJson =
        nlohmann::basic_json<std::map, std::vector, std::string, bool, std::int64_t, std::uint64_t, float>;
    return nlohmann::json::parse(FloatJson(value).dump()).get<double>();
}

template <class M> nlohmann::ordered_json ToJson(const M& value);

template <class T> nlohmann::ordered_json ObjectToJson(const T& object) {
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    std::apply([&](const auto&... field) { ((json[field.name] = ToJson(object.*(field.member))), ...); },
               JsonFields<T>::fields);
    return json;
}

template <class M> nlohmann::ordered_json ToJson(const M& value) {
    static_assert(IsSupported<M>(), "a serializable field has a type SimpleJsonClient cannot write");
    if constexpr (std::is_same_v<M, bool>) {
        return value;
    } else if constexpr (std::is_same_v<M, float>) {
        return ShortestDouble(value);
    } else if constexpr (std::is_arithmetic_v<M>) {
        return value;
    } else if constexpr (std::is_enum_v<M>) {
        return static_cast<std::underlying_type_t<M>>(value);
    } else if constexpr (std::is_same_v<M, std::string>) {
        return value;
    } else if constexpr (HasJsonFields<M>) {
        return ObjectToJson(value);
    } else {
        nlohmann::ordered_json array = nlohmann::ordered_json::array();
        for (std::size_t i = 0; i < value.size(); ++i) {
            const typename M::value_type element = value[i];
            array.push_back(ToJson(element));
        }
        return array;
    }
}

template <class I> bool ReadInteger(const nlohmann::ordered_json& json, I& out) {
    if (json.is_number_unsigned()) {
        const auto number = json.get<std::uint64_t>();
        if (number > static_cast<std::uint64_t>(std::numeric_limits<I>::max())) {
            return false;
        }
        out = static_cast<I>(number);
        return true;
    }
    if (json.is_number_integer()) {
        const auto number = json.get<std::int64_t>();
        if constexpr (std::is_unsigned_v<I>) {
            if (number < 0 || static_cast<std::uint64_t>(number) > std::numeric_limits<I>::max()) {
                return false;
            }
        } else {
            if (number < static_cast<std::int64_t>(std::numeric_limits<I>::min()) ||
                number > static_cast<std::int64_t>(std::numeric_limits<I>::max())) {
                return false;
            }
        }
        out = static_cast<I>(number);
        return true;
    }
    return false;
}

template <class M> const char* KindName() {
    if constexpr (std::is_same_v<M, bool>) {
        return "true or false";
    } else if constexpr (std::is_integral_v<M> || std::is_enum_v<M>) {
        return "a whole number in range";
    } else if constexpr (std::is_floating_point_v<M>) {
        return "a number";
    } else if constexpr (std::is_same_v<M, std::string>) {
        return "a string";
    } else if constexpr (HasJsonFields<M>) {
        return "an object";
    } else {
        return "an array";
    }
}

template <class M>
bool FromJson(const nlohmann::ordered_json& json, M& out, const std::string& path,
              std::vector<std::string>& problems);

// Reads the listed fields present in `json` into `object`; missing ones keep their values.
template <class T>
void ObjectFromJson(const nlohmann::ordered_json& json, T& object, const std::string& prefix,
                    std::vector<std::string>& problems) {
    std::apply(
        [&](const auto&... field) {
            (
                [&] {
                    auto found = json.find(field.name);
                    if (found != json.end()) {
                        FromJson(*found, object.*(field.member), prefix + field.name, problems);
                    }
                }(),
                ...);
        },
        JsonFields<T>::fields);
}

// Writes `out` only when `json` has the right kind; otherwise records why in `problems`.
template <class M>
bool FromJson(const nlohmann::ordered_json& json, M& out, const std::string& path,
              std::vector<std::string>& problems) {
    bool ok = false;
    if constexpr (std::is_same_v<M, bool>) {
        if ((ok = json.is_boolean())) {
            out = json.get<bool>();
        }
    } else if constexpr (std::is_integral_v<M>) {
        ok = ReadInteger(json, out);
    } else if constexpr (std::is_enum_v<M>) {
        std::underlying_type_t<M> number{};
        if ((ok = ReadInteger(json, number))) {
            out = static_cast<M>(number);
        }
    } else if constexpr (std::is_floating_point_v<M>) {
        if ((ok = json.is_number())) {
            // 1e39 would be infinity as a float, and be written back as null.
            if (const std::optional<M> fitted = json_numbers::Fit<M>(json)) {
                out = *fitted;
            } else {
                problems.push_back("'" + path + "' holds " + json.dump() + ", which does not fit " +
                                   (std::is_same_v<M, float> ? "a float" : "a double"));
                return false;
            }
        }
    } else if constexpr (std::is_same_v<M, std::string>) {
        if ((ok = json.is_string())) {
            out = json.get<std::string>();
        }
    } else if constexpr (HasJsonFields<M>) {
        if ((ok = json.is_object())) {
            ObjectFromJson(json, out, path + ".", problems);
        }
    } else {
        // All or nothing: an array with one bad element keeps the field as it was.
        if (json.is_array()) {
            M read;
            for (std::size_t i = 0; i < json.size(); ++i) {
                typename M::value_type element{};
                if (!FromJson(json[i], element, path + "[" + std::to_string(i) + "]", problems)) {
                    return false;
                }
                read.push_back(std::move(element));
            }
            out = std::move(read);
            return true;
        }
    }
    if (!ok) {
        problems.push_back("'" + path + "' expects " + KindName<M>());
    }
    return ok;
}

} // namespace json_fields_detail
} // namespace Marlin
