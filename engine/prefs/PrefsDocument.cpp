/*
 * Turns a set of preferences into one JSON text and back. Keys and strings pass through a
 * byte-to-code-point mapping in both directions, because JSON text must be valid UTF-8 while
 * preferences may hold any bytes. Parsing sorts each entry into the readable values or the damaged
 * ones, and writing merges the two maps again, so one bad entry costs neither the others nor its
 * own text.
 */
#include "engine/prefs/PrefsDocument.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

namespace engine {
namespace {

using Json = nlohmann::json;

constexpr const char* kMarker = "warden-prefs";

// Bytes as code points U+0000..U+00FF, in UTF-8.
std::string BytesToText(std::string_view bytes) {
    std::string text;
    text.reserve(bytes.size());
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x80) {
            text.push_back(static_cast<char>(b));
        } else {
            // Two bytes cover U+0080 to U+00FF: byte 0xE9 gives 0xC0 | 3 = 0xC3, then 0x80 | 0x29
            // = 0xA9.
            text.push_back(static_cast<char>(0xC0 | (b >> 6)));
            text.push_back(static_cast<char>(0x80 | (b & 0x3F)));
        }
    }
    return text;
}

// The reverse; false when the text holds a code point above U+00FF.
bool TextToBytes(const std::string& text, std::string& bytes) {
    bytes.clear();
    bytes.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto b = static_cast<unsigned char>(text[i]);
        if (b < 0x80) {
            bytes.push_back(static_cast<char>(b));
        } else if ((b == 0xC2 || b == 0xC3) && i + 1 < text.size() &&
                   (static_cast<unsigned char>(text[i + 1]) & 0xC0) == 0x80) {
            // Only the lead bytes 0xC2 and 0xC3 encode U+0080 to U+00FF. The pair 0xC3 0xA9 gives
            // (3 << 6) | 0x29 = 0xE9, undoing BytesToText.
            bytes.push_back(
                static_cast<char>(((b & 0x03) << 6) | (static_cast<unsigned char>(text[i + 1]) & 0x3F)));
            ++i;
        } else {
            return false;
        }
    }
    return true;
}

Json ValueToJson(const PrefsValue& value) {
    if (const int* i = std::get_if<int>(&value)) {
        return Json{{"int", *i}};
    }
    if (const float* f = std::get_if<float>(&value)) {
        if (std::isinf(*f)) {
            return Json{{"float", *f > 0 ? "inf" : "-inf"}};
        }
        return Json{{"float", static_cast<double>(*f)}};
    }
    return Json{{"string", BytesToText(std::get<std::string>(value))}};
}

bool JsonToValue(const Json& entry, PrefsValue& value) {
    // The single member's name is the type tag, so an entry with none or several is ambiguous and
    // refused.
    if (!entry.is_object() || entry.size() != 1) {
        return false;
    }
    const std::string& type = entry.begin().key();
    const Json& stored = entry.begin().value();
    if (type == "int") {
        if (!stored.is_number_integer()) {
            return false;
        }
        const auto i = stored.get<long long>();
        // The unsigned test catches numbers too large for long long: 18446744073709551615 would
        // arrive in i as -1 and pass the range test.
        if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max() ||
            (stored.is_number_unsigned() &&
             stored.get<unsigned long long>() > std::numeric_limits<int>::max())) {
            return false;
        }
        value = static_cast<int>(i);
        return true;
    }
    if (type == "float") {
        if (stored.is_string()) {
            const auto& s = stored.get_ref<const std::string&>();
            if (s != "inf" && s != "-inf") {
                return false;
            }
            value =
                s == "inf" ? std::numeric_limits<float>::infinity() : -std::numeric_limits<float>::infinity();
            return true;
        }
        if (!stored.is_number()) {
            return false;
        }
        const double d = stored.get<double>();
        // The range is checked before the cast, since converting a double outside float's range is
        // undefined.
        if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) {
            return false;
        }
        value = static_cast<float>(d);
        return true;
    }
    if (type == "string") {
        std::string bytes;
        if (!stored.is_string() || !TextToBytes(stored.get_ref<const std::string&>(), bytes)) {
            return false;
        }
        value = std::move(bytes);
        return true;
    }
    return false;
}

} // namespace

std::string PrefsDocument::Write() const {
    Json entries = Json::object();
    for (const auto& [key, value] : values) {
        entries[BytesToText(key)] = ValueToJson(value);
    }
    // Runs after the values, so a key present in both maps is written with its damaged text.
    // Whoever sets or deletes a key must also drop it from the damaged map.
    for (const auto& [key, text] : damaged) {
        entries[BytesToText(key)] = Json::parse(text, nullptr, false);
    }
    return Json{{kMarker, PrefsDocument::kVersion}, {"values", entries}}.dump();
}

PrefsDocumentParse ParsePrefsDocument(std::string_view text) {
    PrefsDocumentParse result;
    const Json root = Json::parse(text.begin(), text.end(), nullptr, false);
    if (root.is_discarded()) {
        result.problem = "not JSON";
        return result;
    }
    // The order matters: a const object may only be indexed with a key it contains, so contains()
    // comes before each lookup.
    if (!root.is_object() || !root.contains(kMarker) || !root.contains("values") ||
        !root["values"].is_object()) {
        result.problem = "not a Warden preferences document";
        return result;
    }
    if (root[kMarker] != PrefsDocument::kVersion) {
        result.problem =
            "version " + root[kMarker].dump() + " is not " + std::to_string(PrefsDocument::kVersion);
        return result;
    }
    for (const auto& [name, entry] : root["values"].items()) {
        std::string key;
        if (!TextToBytes(name, key)) {
            // BytesToText cannot have produced such a name, so its UTF-8 bytes become the key.
            // Write encodes those bytes one by one, and the next parse gives the same key.
            key = name;
        }
        PrefsValue value;
        if (JsonToValue(entry, value)) {
            result.document.values.emplace(std::move(key), std::move(value));
        } else {
            result.document.damaged.emplace(std::move(key), entry.dump());
        }
    }
    // Damaged entries do not make the document fail; the caller finds them in the damaged map.
    result.ok = true;
    return result;
}

} // namespace engine
