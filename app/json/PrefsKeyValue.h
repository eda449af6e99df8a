#pragma once

// The generic persistent key-value: any object stored as JSON text in the string slot, converted
// by the JSON service. It belongs with the typed variants (utils/PrefsKeyValues.h) but
// lives here because the utilities layer sits below the framework's JSON service.

#include "app/json/JsonManager.h"
#include "utils/PrefsKeyValueBase.h"

#include <string>

namespace Driftwood::Utils {

// A T stored as the JSON text of `Marlin::JsonManager::Instance()`; the configured default is JSON
// text too. Text that the client cannot read (empty, malformed) reads as a value-initialised T,
// as the client reports it. A value the client cannot write is not stored: the old text stays,
// OnPrefsValueChanged is not raised, and the client's error line says why.
template <class T> class PrefsKeyValue : public PrefsKeyValueBase<T, std::string> {
    using Base = PrefsKeyValueBase<T, std::string>;

public:
    explicit PrefsKeyValue(std::string keyID = "SomeJson", std::string defaultValueJson = "",
                           bool hasDefaultValue = true)
        : Base(std::move(keyID), std::move(defaultValueJson), hasDefaultValue) {}

    // The configured default, as JSON text.
    const std::string& DefaultValueJson() const { return this->_defaultValue; }

    bool HasValue() const {
        engine::PrefsStore* store = this->Store();
        return store != nullptr && store->HasKey(this->_keyID);
    }
    // Removes the key from the store; the working copy is left as it is.
    void DeleteValue() {
        if (engine::PrefsStore* store = this->Store()) {
            store->DeleteKey(this->_keyID);
        }
    }

protected:
    T ReadStored() const override {
        engine::PrefsStore* store = this->Store();
        const std::string fallback = this->_hasDefaultValue ? this->_defaultValue : std::string();
        const std::string text = store != nullptr ? store->GetString(this->_keyID, fallback) : fallback;
        return Marlin::JsonManager::Instance().template Deserialize<T>(text);
    }
    bool WriteStored(const T& value) override {
        engine::PrefsStore* store = this->Store();
        if (store == nullptr) {
            return false;
        }
        std::optional<std::string> text = Marlin::JsonManager::Instance().Serialize(value);
        if (!text.has_value()) {
            engine::Log::Error("Driftwood -> PrefsKeyValue -> '" + this->_keyID +
                               "' not saved: the value could not be written as JSON");
            return false;
        }
        store->SetString(this->_keyID, *text);
        return true;
    }
};

} // namespace Driftwood::Utils
