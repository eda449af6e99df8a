#pragma once

#include "engine/resources/ContentError.h"

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace prison {

// A level file's JSON; objects keep their keys in file order, so the tools write them back as found.
using LevelDocument = nlohmann::ordered_json;

// The faults of one level file, gathered while it is read: every reader adds to it and goes on,
// so a file's faults are all listed, not only the first.
class LevelFaults {
public:
    explicit LevelFaults(std::string file) : _file(std::move(file)) {}

    const std::string& file() const { return _file; }
    // `place` is the JSON path of the fault ("/objects/3/price").
    void Add(std::string place, std::string problem) {
        _errors.push_back({_file, std::move(place), std::move(problem)});
    }
    const std::vector<engine::ContentError>& errors() const { return _errors; }
    bool empty() const { return _errors.empty(); }

private:
    std::string _file;
    std::vector<engine::ContentError> _errors;
};

// Bounds of a number field; a value outside them is a fault.
struct NumberRange {
    double min = -1e300;
    double max = 1e300;
    bool minExcluded = false; // "above min" rather than "at least min"
};
inline constexpr NumberRange kAnyNumber{};
inline constexpr NumberRange kNotNegative{0.0, 1e300};
inline constexpr NumberRange kPositive{0.0, 1e300, true};

// A JSON object of the level file with its path, reading typed fields. A missing field without a
// default, a field of the wrong type or a value out of range is written to the faults and the
// default (or zero) comes back, so reading goes on.
class LevelJson {
public:
    LevelJson(const LevelDocument& value, std::string path, LevelFaults& faults)
        : _value(&value), _path(std::move(path)), _faults(&faults) {}

    const LevelDocument& value() const { return *_value; }
    const std::string& path() const { return _path; }
    LevelFaults& faults() const { return *_faults; }
    std::string FieldPath(const std::string& key) const { return _path + "/" + key; }
    bool Has(const std::string& key) const;
    void Fault(const std::string& key, std::string problem) const;

    double Number(const std::string& key, std::optional<double> fallback = std::nullopt,
                  NumberRange range = kAnyNumber) const;
    float Float(const std::string& key, std::optional<float> fallback = std::nullopt,
                NumberRange range = kAnyNumber) const;
    // A whole number that fits an int.
    int Int(const std::string& key, std::optional<int> fallback = std::nullopt,
            NumberRange range = kAnyNumber) const;
    bool Bool(const std::string& key, std::optional<bool> fallback = std::nullopt) const;
    // A string; with `nonEmpty`, "" is a fault.
    std::string String(const std::string& key, std::optional<std::string> fallback = std::nullopt,
                       bool nonEmpty = true) const;
    // [x, y] and [x, y, z] arrays of numbers.
    glm::vec2 Vec2(const std::string& key, std::optional<glm::vec2> fallback = std::nullopt) const;
    glm::vec3 Vec3(const std::string& key, std::optional<glm::vec3> fallback = std::nullopt) const;
    // "#RRGGBB" or "#RRGGBBAA", to linear 0..1 components as the renderer takes them.
    glm::vec4 Colour(const std::string& key, std::optional<glm::vec4> fallback = std::nullopt) const;
    // An array of whole numbers; with `nonEmpty`, [] is a fault.
    std::vector<int> IntArray(const std::string& key, NumberRange range = kAnyNumber,
                              bool nonEmpty = true) const;
    std::vector<std::string> StringArray(const std::string& key, bool required = true) const;
    // The object under `key` (a fault and none when it is missing or not an object).
    std::optional<LevelJson> Object(const std::string& key, bool required = true) const;
    // Every element of the array under `key` as an object (elements that are not objects are faults).
    std::vector<LevelJson> Objects(const std::string& key, bool required = true) const;

private:
    const LevelDocument* Find(const std::string& key, bool required) const;

    const LevelDocument* _value;
    std::string _path;
    LevelFaults* _faults;
};

// The name of a JSON value's type for messages ("a string", "an array").
std::string JsonTypeName(const LevelDocument& value);

// "#RRGGBB[AA]" (sRGB) to linear RGBA; none for a malformed text.
std::optional<glm::vec4> ParseColour(const std::string& text);

} // namespace prison
