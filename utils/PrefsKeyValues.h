#pragma once

// The typed persistent key-values on the store's own int, float and string slots. The generic
// variant that stores any object as JSON text needs the JSON service and lives above this layer,
// in app/json/PrefsKeyValue.h.

#include "utils/PrefsKeyValueBase.h"

#include <string>

namespace Driftwood::Utils {

// An int under its key.
class PrefsKeyValueInt : public PrefsKeyValueBase<int> {
public:
    explicit PrefsKeyValueInt(std::string keyID = "SomeInt", int defaultValue = 0,
                              bool hasDefaultValue = true)
        : PrefsKeyValueBase(std::move(keyID), defaultValue, hasDefaultValue) {}

protected:
    int ReadStored() const override;
    bool WriteStored(const int& value) override;
};

// A bool in the int slot: written as 1 or 0; reads true only for a stored 1. Its default key is
// the int variant's, "SomeInt", so the two read the same slot unless a key is set.
class PrefsKeyValueBool : public PrefsKeyValueBase<bool> {
public:
    explicit PrefsKeyValueBool(std::string keyID = "SomeInt", bool defaultValue = false,
                               bool hasDefaultValue = true)
        : PrefsKeyValueBase(std::move(keyID), defaultValue, hasDefaultValue) {}

protected:
    bool ReadStored() const override;
    bool WriteStored(const bool& value) override;
};

// A float under its key, bit for bit (NaN is refused by the store, which keeps the old value).
class PrefsKeyValueFloat : public PrefsKeyValueBase<float> {
public:
    explicit PrefsKeyValueFloat(std::string keyID = "SomeFloat", float defaultValue = 0.0f,
                                bool hasDefaultValue = true)
        : PrefsKeyValueBase(std::move(keyID), defaultValue, hasDefaultValue) {}

protected:
    float ReadStored() const override;
    bool WriteStored(const float& value) override;
};

// A string under its key.
class PrefsKeyValueString : public PrefsKeyValueBase<std::string> {
public:
    explicit PrefsKeyValueString(std::string keyID = "SomeString", std::string defaultValue = "",
                                 bool hasDefaultValue = true)
        : PrefsKeyValueBase(std::move(keyID), std::move(defaultValue), hasDefaultValue) {}

    // Whether the store holds the key.
    bool HasValue() const;
    // Removes the key from the store; the working copy is left as it is.
    void DeleteValue();

protected:
    std::string ReadStored() const override;
    bool WriteStored(const std::string& value) override;
};

} // namespace Driftwood::Utils
