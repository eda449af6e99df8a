#pragma once

#include "engine/core/EngineSystem.h"
#include "engine/prefs/PrefsStore.h"

#include <set>
#include <string>
#include <string_view>

namespace engine {
class Engine;
}

namespace Marlin {

// The saved values an engine has already warned about: a key that holds what no play can
// produce (out of its range, or a value of another type) is reported once a run, not on every
// read. The store keeps what it holds until the game next writes that key.
class SavedValueWarnings : public engine::EngineSystem {
public:
    // "Marlin -> SavedValue -> 'key' holds 9, outside 0..4; using 4 until the game saves it".
    static void OutOfRange(engine::Engine& engine, const std::string& key, const engine::PrefsValue& held,
                           const engine::PrefsValue& min, const engine::PrefsValue& max,
                           const engine::PrefsValue& used);
    // "Marlin -> SavedValue -> 'key' holds the text "abc" where an int is kept; using 0 ...".
    static void WrongType(engine::Engine& engine, const std::string& key, const engine::PrefsValue& held,
                          const engine::PrefsValue& used);

private:
    // True the first time it is asked about `key` on this engine (the warning is then written).
    static bool First(engine::Engine& engine, const std::string& key);

    std::set<std::string, std::less<>> _warned;
};

} // namespace Marlin
