#pragma once

// Numbers read into C++ number types, checked. The library's own conversion casts whatever the
// text holds: 1e10 or 4294967297 into an int, 1e39 into a float, 1.9 into an int, which is
// undefined behaviour or a silently wrong value. Reading through these rules instead, a number
// that does not fit its type (out of range, a fraction for an integer, not finite) leaves the
// value as it was and is reported: to the JSON client reading it, which warns once per number,
// or as a warning line when no client is reading.
//
// The library's conversions for every C++ integer and floating-point type (not bool, not the
// character types) come from here: include <nlohmann/json.hpp> only through this header (the
// app/json headers do), so that every part of the program reads numbers the same way.

#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace Marlin {

template <class T>
concept CheckedJsonNumber = (std::is_integral_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char> &&
                             !std::is_same_v<T, wchar_t> && !std::is_same_v<T, char8_t> &&
                             !std::is_same_v<T, char16_t> && !std::is_same_v<T, char32_t>) ||
                            std::is_floating_point_v<T>;

namespace json_numbers {

// `number` as T when it fits: an integer type takes integers in its range and integral
// floating-point values in its range; a floating-point type takes any number whose value as T
// is finite.
template <CheckedJsonNumber T, class Json> std::optional<T> Fit(const Json& number) {
    using Unsigned = typename Json::number_unsigned_t;
    using Integer = typename Json::number_integer_t;
    using Float = typename Json::number_float_t;
    if constexpr (std::is_integral_v<T>) {
        if (const Unsigned* u = number.template get_ptr<const Unsigned*>()) {
            if (*u <= static_cast<std::uint64_t>(std::numeric_limits<T>::max())) {
                return static_cast<T>(*u);
            }
            return std::nullopt;
        }
        if (const Integer* i = number.template get_ptr<const Integer*>()) {
            const bool fits = std::is_signed_v<T>
                                  ? *i >= static_cast<std::int64_t>(std::numeric_limits<T>::min()) &&
                                        *i <= static_cast<std::int64_t>(std::numeric_limits<T>::max())
                                  : *i >= 0 && static_cast<std::uint64_t>(*i) <=
                                                   static_cast<std::uint64_t>(std::numeric_limits<T>::max());
            return fits ? std::optional<T>(static_cast<T>(*i)) : std::nullopt;
        }
        if (const Float* f = number.template get_ptr<const Float*>()) {
            // min() and max() + 1 are powers of two, exact as a double.
            const double low = static_cast<double>(std::numeric_limits<T>::min());
            const double high = std::ldexp(1.0, std::numeric_limits<T>::digits);
            const double value = static_cast<double>(*f);
            if (std::isfinite(value) && std::trunc(value) == value && value >= low && value < high) {
                return static_cast<T>(value);
            }
        }
        return std::nullopt;
    } else {
        if (const Float* f = number.template get_ptr<const Float*>()) {
            const long double value = static_cast<long double>(*f);
            if (std::isfinite(value) &&
                std::fabs(value) <= static_cast<long double>(std::numeric_limits<T>::max())) {
                return static_cast<T>(value);
            }
            return std::nullopt;
        }
        if (const Unsigned* u = number.template get_ptr<const Unsigned*>()) {
            return static_cast<T>(*u);
        }
        if (const Integer* i = number.template get_ptr<const Integer*>()) {
            return static_cast<T>(*i);
        }
        return std::nullopt;
    }
}

// Reports `numberText` as not fitting `type`.
void ReportUnfit(const std::string& numberText, const std::type_info& type);

// Collects the numbers that did not fit while alive on this thread (the innermost one wins).
class UnfitNumbers {
public:
    UnfitNumbers();
    ~UnfitNumbers();
    UnfitNumbers(const UnfitNumbers&) = delete;
    UnfitNumbers& operator=(const UnfitNumbers&) = delete;

    // "1e10 does not fit int", one line per number.
    const std::vector<std::string>& Problems() const { return _problems; }

private:
    friend void ReportUnfit(const std::string& numberText, const std::type_info& type);
    std::vector<std::string> _problems;
    UnfitNumbers* _previous = nullptr;
};

} // namespace json_numbers
} // namespace Marlin

namespace nlohmann {

template <Marlin::CheckedJsonNumber T> struct adl_serializer<T, void> {
    template <class Json> static void from_json(const Json& json, T& value) {
        if (!json.is_number()) {
            ::nlohmann::from_json(json, value); // the library's own rules, and its type errors
            return;
        }
        if (const std::optional<T> fitted = Marlin::json_numbers::Fit<T>(json)) {
            value = *fitted;
        } else {
            Marlin::json_numbers::ReportUnfit(json.dump(), typeid(T));
        }
    }
    template <class Json> static void to_json(Json& json, T value) { ::nlohmann::to_json(json, value); }
};

} // namespace nlohmann
