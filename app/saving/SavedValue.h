#pragma once

#include "app/saving/SavedValueWarnings.h"
#include "engine/core/Engine.h"
#include "engine/prefs/PrefsStore.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>

namespace Marlin {

// One value kept in the preferences store. Its key is an identity (a scene object's name, a
// service's name) followed by a suffix: "BuyingZone_3" + "_currentCost", or an empty suffix for
// a value kept under the bare identity. T is int, float, std::string or bool (stored as the int
// 1 or 0; only a stored 1 reads as true).
//
// Nothing is cached: Get reads the store and Set writes it, at the moment of use, so a value
// written by anyone else is seen at once and a killed game loses no write that returned. With a
// range (Clamp), Set stores the value clamped into it and Get clamps what it reads, so a store
// written by an older build or by hand cannot put the game out of range; what it reads out of
// range, or of another type, is warned about once a run (SavedValueWarnings) and left in the
// store until the game next writes that key.
//
// Holds its engine by reference: keep it no longer than the engine (a component's field, or a
// local made where it is used).
template <class T> class SavedValue {
    static_assert(std::is_same_v<T, int> || std::is_same_v<T, float> || std::is_same_v<T, std::string> ||
                      std::is_same_v<T, bool>,
                  "a saved value is an int, a float, a string or a bool");

public:
    SavedValue(engine::Engine& engine, std::string identity, std::string_view suffix, T defaultValue = T())
        : _engine(&engine), _key(std::move(identity) + std::string(suffix)),
          _default(std::move(defaultValue)) {}

    // Keeps the value within [min, max] (int and float only); the default should lie inside.
    SavedValue& Clamp(T min, T max) requires(std::is_same_v<T, int> || std::is_same_v<T, float>) {
        _range = std::minmax(min, max);
        return *this;
    }

    // The stored value, or the default when the key is missing. A value of another type reads as
    // the default and one outside the range as the nearest bound, each with one warning a run;
    // the store keeps it until the next Set.
    T Get() const {
        const engine::PrefsStore& store = _engine->prefs();
        if constexpr (std::is_same_v<T, std::string>) {
            const std::optional<engine::PrefsValue> stored = store.Find(_key);
            if (stored && !std::holds_alternative<std::string>(*stored)) {
                SavedValueWarnings::WrongType(*_engine, _key, *stored, _default);
                return _default;
            }
            return stored ? std::get<std::string>(*stored) : _default;
        } else {
            using Stored = std::conditional_t<std::is_same_v<T, float>, float, int>;
            const std::optional<engine::PrefsValue> stored = store.Find(_key);
            if (!stored) {
                return _default;
            }
            const Stored* held = std::get_if<Stored>(&*stored);
            if (held == nullptr) {
                SavedValueWarnings::WrongType(*_engine, _key, *stored, StoredDefault());
                return _default;
            }
            if constexpr (std::is_same_v<T, bool>) {
                return *held == 1;
            } else {
                const T value = Clamped(*held);
                // NaN compares unequal to itself; the store never holds one.
                if (value != *held) {
                    SavedValueWarnings::OutOfRange(*_engine, _key, *held, _range->first, _range->second,
                                                   value);
                }
                return value;
            }
        }
    }
    // Writes the value (clamped into the range, when there is one) at once.
    void Set(const T& value) {
        engine::PrefsStore& store = _engine->prefs();
        if constexpr (std::is_same_v<T, bool>) {
            store.SetInt(_key, value ? 1 : 0);
        } else if constexpr (std::is_same_v<T, int>) {
            store.SetInt(_key, Clamped(value));
        } else if constexpr (std::is_same_v<T, float>) {
            store.SetFloat(_key, Clamped(value));
        } else {
            store.SetString(_key, value);
        }
    }
    // True when the key holds a value (of any type).
    bool Has() const { return _engine->prefs().HasKey(_key); }
    // Removes the key: Get reads the default again.
    void Delete() { _engine->prefs().DeleteKey(_key); }

    const std::string& key() const { return _key; }
    const T& defaultValue() const { return _default; }

private:
    engine::PrefsValue StoredDefault() const {
        if constexpr (std::is_same_v<T, bool>) {
            return engine::PrefsValue{_default ? 1 : 0};
        } else {
            return engine::PrefsValue{_default};
        }
    }
    T Clamped(T value) const {
        if constexpr (std::is_same_v<T, int> || std::is_same_v<T, float>) {
            if (_range) {
                // NaN stays NaN (the store refuses it with a warning).
                return value < _range->first ? _range->first
                                             : (value > _range->second ? _range->second : value);
            }
        }
        return value;
    }

    engine::Engine* _engine;
    std::string _key;
    T _default;
    std::optional<std::pair<T, T>> _range;
};

using SavedInt = SavedValue<int>;
using SavedFloat = SavedValue<float>;
using SavedString = SavedValue<std::string>;
using SavedBool = SavedValue<bool>;

} // namespace Marlin
