#pragma once

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/event/Event.h"
#include "engine/prefs/PrefsStore.h"

#include <optional>
#include <string>
#include <utility>

namespace Driftwood::Utils {

// What every persistent key-value shares: one key of the preferences store bound to a typed
// value, seen two ways. `PrefsValue` is the stored value, read from and written to the store at
// once; `TempValue` is a working copy an interface may change freely and commit with
// `SaveTempValue`. Values are stored as given (no clamping, rounding or comparison with the old
// value) and every write raises its event, also when the value did not change.
//
// The store is the current engine's (`engine::Engine::Current()->prefs()`, looked up on every
// access, so a store handed over later is used), unless one is given with SetStore. With neither
// (no engine running), reads give the default and writes are dropped, with one error line.
//
// T is the value type, TDefault the type of the configured default (T, or JSON text for the
// generic variant). A key-value is a plain record meant to sit as a field of a component.
template <class T, class TDefault = T> class PrefsKeyValueBase {
public:
    virtual ~PrefsKeyValueBase() = default;

    // The stored value: with the default when the key is missing and HasDefaultValue(), else
    // with the store's own fallback.
    T PrefsValue() const { return ReadStored(); }
    // Sets the working copy (without its event), writes the store, then raises
    // OnPrefsValueChanged(value).
    void SetPrefsValue(const T& value) {
        _tempValue = value;
        if (WriteStored(value)) {
            _onPrefsValueChanged.Raise(value);
        }
    }
    // The working copy; the first read without one takes PrefsValue() as the working copy.
    T TempValue() {
        if (!_tempValue.has_value()) {
            _tempValue = PrefsValue();
        }
        return *_tempValue;
    }
    // Sets the working copy and raises OnTempValueChanged(value); the store is not touched.
    void SetTempValue(const T& value) {
        _tempValue = value;
        _onTempValueChanged.Raise(value);
    }
    // Writes TempValue() as PrefsValue (raising OnPrefsValueChanged), then raises OnTempValueSaved.
    void SaveTempValue() {
        SetPrefsValue(TempValue());
        _onTempValueSaved.Raise();
    }
    // Whether a working copy is held.
    bool HasTempValue() const { return _tempValue.has_value(); }

    engine::Event<T>& OnPrefsValueChanged() { return _onPrefsValueChanged; }
    engine::Event<T>& OnTempValueChanged() { return _onTempValueChanged; }
    engine::Event<>& OnTempValueSaved() { return _onTempValueSaved; }

    const std::string& KeyID() const { return _keyID; }
    void SetKeyID(std::string keyID) { _keyID = std::move(keyID); }
    bool HasDefaultValue() const { return _hasDefaultValue; }
    void SetHasDefaultValue(bool hasDefaultValue) { _hasDefaultValue = hasDefaultValue; }
    const TDefault& DefaultValue() const { return _defaultValue; }
    void SetDefaultValue(TDefault defaultValue) { _defaultValue = std::move(defaultValue); }
    // Uses `store` instead of the current engine's; it must outlive this record. Null: the engine's.
    void SetStore(engine::PrefsStore* store) { _store = store; }

protected:
    PrefsKeyValueBase(std::string keyID, TDefault defaultValue, bool hasDefaultValue)
        : _keyID(std::move(keyID)), _hasDefaultValue(hasDefaultValue),
          _defaultValue(std::move(defaultValue)) {}

    // The store to use, or null (reported once) when there is none.
    engine::PrefsStore* Store() const {
        if (_store != nullptr) {
            return _store;
        }
        if (engine::Engine* current = engine::Engine::Current()) {
            return &current->prefs();
        }
        if (!_reportedNoStore) {
            _reportedNoStore = true;
            engine::Log::Error("Driftwood -> PrefsKeyValue -> No preferences store for '" + _keyID +
                               "': no engine is running");
        }
        return nullptr;
    }

    // Reads the key from the store (the default applies as PrefsValue() says).
    virtual T ReadStored() const = 0;
    // Writes the key; false when nothing was written (then no event is raised).
    virtual bool WriteStored(const T& value) = 0;

    std::string _keyID;
    bool _hasDefaultValue = true;
    TDefault _defaultValue;
    std::optional<T> _tempValue;

private:
    engine::PrefsStore* _store = nullptr;
    mutable bool _reportedNoStore = false;
    engine::Event<T> _onPrefsValueChanged;
    engine::Event<T> _onTempValueChanged;
    engine::Event<> _onTempValueSaved;
};

} // namespace Driftwood::Utils
