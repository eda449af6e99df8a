/*
 * Reads typed fields from a level's JSON and gathers faults instead of stopping at the first. The
 * typed readers go through Find, which looks up the key and reports a missing required field; the
 * reader then checks type and range and returns the value or a substitute. Object and Objects wrap
 * nested values in new readers that extend the path and share the same fault list. Readers point
 * into the document and the fault list without owning them, so both must outlive every reader.
 */
#include "game/level/LevelJson.h"

#include <cmath>
#include <sstream>

namespace prison {

namespace {
// Default stream formatting keeps six significant digits, so messages show 0.5 as "0.5" and
// 2147483648 as "2.14748e+09".
std::string FormatNumber(double value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

// The sRGB decoding curve: a straight line near black, a power curve above it. Input and output
// are both 0..1.
float SrgbToLinear(float c) {
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}
} // namespace

std::string JsonTypeName(const LevelDocument& value) {
    switch (value.type()) {
    case LevelDocument::value_t::null:
        return "null";
    case LevelDocument::value_t::object:
        return "an object";
    case LevelDocument::value_t::array:
        return "an array";
    case LevelDocument::value_t::string:
        return "a string";
    case LevelDocument::value_t::boolean:
        return "a boolean";
    // The parser stores numbers in three forms; a level's author needs to see only one.
    case LevelDocument::value_t::number_integer:
    case LevelDocument::value_t::number_unsigned:
    case LevelDocument::value_t::number_float:
        return "a number";
    default:
        return "something else";
    }
}

// Accepts exactly 7 or 9 characters including '#'. For "#FF8000" the pairs are 255, 128 and 0,
// which give about (1, 0.216, 0), and alpha keeps its initial 1.
std::optional<glm::vec4> ParseColour(const std::string& text) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') {
        return std::nullopt;
    }
    glm::vec4 colour(1.0f);
    for (std::size_t i = 0; i * 2 + 1 < text.size(); ++i) {
        const std::string pair = text.substr(1 + i * 2, 2);
        // Checked before std::stoi, which would accept a sign or leading space and throw on text
        // without digits.
        if (pair.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) {
            return std::nullopt;
        }
        const float c = static_cast<float>(std::stoi(pair, nullptr, 16)) / 255.0f;
        // Alpha is a coverage value, not a light level, so it is scaled to 0..1 but not put
        // through the curve.
        colour[static_cast<int>(i)] = i < 3 ? SrgbToLinear(c) : c;
    }
    return colour;
}

// True for a key whose value is null as well; only absence counts.
bool LevelJson::Has(const std::string& key) const {
    return _value->is_object() && _value->contains(key);
}

void LevelJson::Fault(const std::string& key, std::string problem) const {
    // An empty key places the fault on this object itself rather than on one of its fields.
    _faults->Add(key.empty() ? _path : FieldPath(key), std::move(problem));
}

// Returns a pointer into the document, or null when the key is absent. A field holding null counts
// as found, so the calling reader reports it as a wrong type, not as missing.
const LevelDocument* LevelJson::Find(const std::string& key, bool required) const {
    if (_value->is_object()) {
        auto it = _value->find(key);
        if (it != _value->end()) {
            return &*it;
        }
    }
    if (required) {
        Fault(key, "missing field \"" + key + "\"");
    }
    return nullptr;
}

// The problem with `value` against `range`, or empty.
static std::string RangeProblem(double value, NumberRange range) {
    // The maximum is always allowed, the minimum only when minExcluded is false: 0 passes
    // kNotNegative, but against kPositive it yields "0 is not above 0".
    if (range.minExcluded ? value <= range.min : value < range.min) {
        return FormatNumber(value) + (range.minExcluded ? " is not above " : " is below ") +
               FormatNumber(range.min);
    }
    if (value > range.max) {
        return FormatNumber(value) + " is above " + FormatNumber(range.max);
    }
    return {};
}

// A whole number in range, or the problem with `field`.
static std::optional<int> WholeNumber(const LevelDocument& field, NumberRange range, std::string& problem) {
    if (!field.is_number()) {
        problem = "is " + JsonTypeName(field) + ", wants a whole number";
        return std::nullopt;
    }
    const double value = field.get<double>();
    // Judged by value, not by spelling: 3.0 passes as 3, while 3.5 is refused.
    if (std::floor(value) != value) {
        problem = FormatNumber(value) + " is not a whole number";
        return std::nullopt;
    }
    // Must come before the cast below, since converting a double outside int's range is undefined.
    // The caller's range does not cover this: kAnyNumber reaches 1e300.
    if (value < -2147483648.0 || value > 2147483647.0) {
        problem = FormatNumber(value) + " does not fit an int";
        return std::nullopt;
    }
    problem = RangeProblem(value, range);
    if (!problem.empty()) {
        return std::nullopt;
    }
    return static_cast<int>(value);
}

double LevelJson::Number(const std::string& key, std::optional<double> fallback, NumberRange range) const {
    // The fallback doubles as the optional flag: without one, a missing field is a fault and 0
    // comes back. The fallback itself is not checked against the range.
    const LevelDocument* field = Find(key, !fallback.has_value());
    if (field == nullptr) {
        return fallback.value_or(0.0);
    }
    if (!field->is_number()) {
        Fault(key, "is " + JsonTypeName(*field) + ", wants a number");
        return fallback.value_or(0.0);
    }
    const double value = field->get<double>();
    if (std::string problem = RangeProblem(value, range); !problem.empty()) {
        Fault(key, std::move(problem));
        return fallback.value_or(0.0);
    }
    return value;
}

float LevelJson::Float(const std::string& key, std::optional<float> fallback, NumberRange range) const {
    // The range is tested in double precision, before the value is narrowed to float.
    return static_cast<float>(Number(key, fallback ? std::optional<double>(*fallback) : std::nullopt, range));
}

int LevelJson::Int(const std::string& key, std::optional<int> fallback, NumberRange range) const {
    const LevelDocument* field = Find(key, !fallback.has_value());
    if (field == nullptr) {
        return fallback.value_or(0);
    }
    std::string problem;
    if (auto value = WholeNumber(*field, range, problem)) {
        return *value;
    }
    Fault(key, std::move(problem));
    return fallback.value_or(0);
}

bool LevelJson::Bool(const std::string& key, std::optional<bool> fallback) const {
    const LevelDocument* field = Find(key, !fallback.has_value());
    if (field == nullptr) {
        return fallback.value_or(false);
    }
    // No conversion from numbers: 0 and 1 are faults here.
    if (!field->is_boolean()) {
        Fault(key, "is " + JsonTypeName(*field) + ", wants true or false");
        return fallback.value_or(false);
    }
    return field->get<bool>();
}

std::string LevelJson::String(const std::string& key, std::optional<std::string> fallback,
                              bool nonEmpty) const {
    const LevelDocument* field = Find(key, !fallback.has_value());
    if (field == nullptr) {
        return fallback.value_or("");
    }
    if (!field->is_string()) {
        Fault(key, "is " + JsonTypeName(*field) + ", wants a string");
        return fallback.value_or("");
    }
    std::string text = field->get<std::string>();
    // An empty text is reported but still returned as it is, not replaced by the fallback. An
    // empty fallback for a missing field raises no fault.
    if (nonEmpty && text.empty()) {
        Fault(key, "is empty");
    }
    return text;
}

namespace {
// Shared by Vec2 and Vec3. It is all or nothing: one bad element discards the whole vector, and
// the callers then use their fallback or zeros.
template <int N>
std::optional<glm::vec<N, float>> ReadVector(const LevelJson& object, const std::string& key,
                                             const LevelDocument* field) {
    if (!field->is_array() || field->size() != N) {
        object.Fault(key,
                     "is " + JsonTypeName(*field) + ", wants an array of " + std::to_string(N) + " numbers");
        return std::nullopt;
    }
    glm::vec<N, float> v(0.0f);
    for (int i = 0; i < N; ++i) {
        const LevelDocument& element = (*field)[static_cast<std::size_t>(i)];
        if (!element.is_number()) {
            // Names the element, so a string as the second number of "position" is reported at
            // ".../position/1".
            object.faults().Add(object.FieldPath(key) + "/" + std::to_string(i),
                                "is " + JsonTypeName(element) + ", wants a number");
            return std::nullopt;
        }
        v[i] = element.get<float>();
    }
    return v;
}
} // namespace

glm::vec2 LevelJson::Vec2(const std::string& key, std::optional<glm::vec2> fallback) const {
    const LevelDocument* field = Find(key, !fallback.has_value());
    if (field == nullptr) {
        return fallback.value_or(glm::vec2(0.0f));
    }
    return ReadVector<2>(*this, key, field).value_or(fallback.value_or(glm::vec2(0.0f)));
}

glm::vec3 LevelJson::Vec3(const std::string& key, std::optional<glm::vec3> fallback) const {
    const LevelDocument* field = Find(key, !fallback.has_value());
    if (field == nullptr) {
        return fallback.value_or(glm::vec3(0.0f));
    }
    return ReadVector<3>(*this, key, field).value_or(fallback.value_or(glm::vec3(0.0f)));
}

glm::vec4 LevelJson::Colour(const std::string& key, std::optional<glm::vec4> fallback) const {
    const LevelDocument* field = Find(key, !fallback.has_value());
    // Opaque white stands in when the caller gives no fallback.
    const glm::vec4 otherwise = fallback.value_or(glm::vec4(1.0f));
    if (field == nullptr) {
        return otherwise;
    }
    if (!field->is_string()) {
        Fault(key, "is " + JsonTypeName(*field) + ", wants a colour \"#RRGGBB\"");
        return otherwise;
    }
    if (auto colour = ParseColour(field->get<std::string>())) {
        return *colour;
    }
    Fault(key, "\"" + field->get<std::string>() + "\" is not a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
    return otherwise;
}

std::vector<int> LevelJson::IntArray(const std::string& key, NumberRange range, bool nonEmpty) const {
    // Always required: there is no fallback, and a missing field gives a fault and an empty list.
    const LevelDocument* field = Find(key, true);
    std::vector<int> values;
    if (field == nullptr) {
        return values;
    }
    if (!field->is_array()) {
        Fault(key, "is " + JsonTypeName(*field) + ", wants an array of whole numbers");
        return values;
    }
    if (nonEmpty && field->empty()) {
        Fault(key, "is empty");
        return values;
    }
    for (std::size_t i = 0; i < field->size(); ++i) {
        std::string problem;
        if (auto value = WholeNumber((*field)[i], range, problem)) {
            values.push_back(*value);
        } else {
            // A bad element is reported and left out, so later values move up: [1, "x", 3] gives
            // {1, 3} with a fault at index 1. Don't match results to file positions by index.
            _faults->Add(FieldPath(key) + "/" + std::to_string(i), std::move(problem));
        }
    }
    return values;
}

std::vector<std::string> LevelJson::StringArray(const std::string& key, bool required) const {
    // With required false, a missing field quietly gives an empty list, but a field of the wrong
    // type is still a fault.
    const LevelDocument* field = Find(key, required);
    std::vector<std::string> values;
    if (field == nullptr) {
        return values;
    }
    if (!field->is_array()) {
        Fault(key, "is " + JsonTypeName(*field) + ", wants an array of strings");
        return values;
    }
    for (std::size_t i = 0; i < field->size(); ++i) {
        const LevelDocument& element = (*field)[i];
        if (!element.is_string()) {
            _faults->Add(FieldPath(key) + "/" + std::to_string(i),
                         "is " + JsonTypeName(element) + ", wants a string");
            continue;
        }
        values.push_back(element.get<std::string>());
    }
    return values;
}

// None can mean either absent or of the wrong type; only the fault list tells them apart when the
// field is optional.
std::optional<LevelJson> LevelJson::Object(const std::string& key, bool required) const {
    const LevelDocument* field = Find(key, required);
    if (field == nullptr) {
        return std::nullopt;
    }
    if (!field->is_object()) {
        Fault(key, "is " + JsonTypeName(*field) + ", wants an object");
        return std::nullopt;
    }
    return LevelJson(*field, FieldPath(key), *_faults);
}

std::vector<LevelJson> LevelJson::Objects(const std::string& key, bool required) const {
    const LevelDocument* field = Find(key, required);
    std::vector<LevelJson> objects;
    if (field == nullptr) {
        return objects;
    }
    if (!field->is_array()) {
        Fault(key, "is " + JsonTypeName(*field) + ", wants an array of objects");
        return objects;
    }
    for (std::size_t i = 0; i < field->size(); ++i) {
        // The path uses the index in the file, so messages stay right even after bad elements
        // before it were skipped.
        const std::string path = FieldPath(key) + "/" + std::to_string(i);
        if (!(*field)[i].is_object()) {
            _faults->Add(path, "is " + JsonTypeName((*field)[i]) + ", wants an object");
            continue;
        }
        objects.emplace_back((*field)[i], path, *_faults);
    }
    return objects;
}

} // namespace prison
