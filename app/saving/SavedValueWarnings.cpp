/*
 * Writes the warnings SavedValue raises while reading. Both kinds pass through First, which
 * records the key in a set held by the engine's own SavedValueWarnings system, and the text is
 * built only when that key is new.
 */
#include "app/saving/SavedValueWarnings.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/LogText.h"

#include <cstdio>

namespace Marlin {
namespace {

std::string Shown(const engine::PrefsValue& value) {
    if (const int* number = std::get_if<int>(&value)) {
        return std::to_string(*number);
    }
    if (const float* real = std::get_if<float>(&value)) {
        char text[32];
        // %g keeps six significant digits, so a stored 0.1f shows as 0.1; the longest such text
        // fits well within 32 characters.
        std::snprintf(text, sizeof text, "%g", static_cast<double>(*real));
        return text;
    }
    return "\"" + engine::LogText(std::get<std::string>(value)) + "\"";
}

// Relies on PrefsValue listing int first and float second; reordering its alternatives would
// mislabel values here.
const char* TypeName(const engine::PrefsValue& value) {
    switch (value.index()) {
    case 0:
        return "an int";
    case 1:
        return "a float";
    default:
        return "a text";
    }
}

} // namespace

void SavedValueWarnings::OutOfRange(engine::Engine& engine, const std::string& key,
                                    const engine::PrefsValue& held, const engine::PrefsValue& min,
                                    const engine::PrefsValue& max, const engine::PrefsValue& used) {
    if (First(engine, key)) {
        engine::Log::Warning("Marlin -> SavedValue -> '" + engine::LogText(key) + "' holds " + Shown(held) +
                             ", outside " + Shown(min) + ".." + Shown(max) + "; using " + Shown(used) +
                             " until the game saves it");
    }
}

void SavedValueWarnings::WrongType(engine::Engine& engine, const std::string& key,
                                   const engine::PrefsValue& held, const engine::PrefsValue& used) {
    if (First(engine, key)) {
        engine::Log::Warning("Marlin -> SavedValue -> '" + engine::LogText(key) + "' holds " +
                             TypeName(held) + " (" + Shown(held) + ") where " + TypeName(used) +
                             " is kept; using " + Shown(used) + " until the game saves it");
    }
}

// insert reports whether the key was added. The set is shared by both warnings, so a key already
// reported for its type stays silent if it is later out of range.
bool SavedValueWarnings::First(engine::Engine& engine, const std::string& key) {
    return engine.System<SavedValueWarnings>()._warned.insert(key).second;
}

} // namespace Marlin
