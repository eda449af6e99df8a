#pragma once

#include "engine/event/Event.h"

#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

// One stored preference. The alternative held is the key's type.
using PrefsValue = std::variant<int, float, std::string>;

// Saved progress and settings: int, float and string values by key. A key holds one type at a
// time; writing it with another type replaces it, reading it as another type gives the default.
// Backends are used from one thread.
class PrefsStore {
public:
    virtual ~PrefsStore() = default;

    // The Set calls return true when the value is stored; false when the backend could not save
    // it (a full disk, a failing device), and then the key keeps what it held before.

    // Stores `value` under `key`; a durable backend has saved it when this returns.
    bool SetInt(std::string_view key, int value);
    // The int under `key`, or `defaultValue` when the key is missing or holds another type.
    int GetInt(std::string_view key, int defaultValue = 0) const;
    // Stores a float. NaN is refused with a warning (false) and the previous value is kept.
    bool SetFloat(std::string_view key, float value);
    // The float under `key`, or `defaultValue` when the key is missing or holds another type.
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    // Stores a string (any bytes, embedded NULs included).
    bool SetString(std::string_view key, std::string_view value);
    // The string under `key`, or `defaultValue` when the key is missing or holds another type.
    std::string GetString(std::string_view key, std::string_view defaultValue = "") const;

    // What `key` holds, of whichever type; none when it is missing.
    std::optional<PrefsValue> Find(std::string_view key) const { return Read(key); }

    // True when `key` holds a value of any type.
    virtual bool HasKey(std::string_view key) const = 0;
    // Removes `key` and its value; a missing key is not an error.
    virtual void DeleteKey(std::string_view key) = 0;
    // Removes every key.
    virtual void DeleteAll() = 0;

    // True from a failed write (a Set or a delete) until the next one that succeeds.
    bool writesFailing() const { return _writesFailing; }
    // Raised with true when writes start failing and with false when one succeeds again, so the
    // game can show that progress cannot be saved for now. Every write after a failure retries.
    Event<bool> writeFailureChanged;

protected:
    // Backends store or replace the value of `key` (false when it could not be saved), and read
    // back whatever `key` holds.
    virtual bool Write(std::string_view key, const PrefsValue& value) = 0;
    virtual std::optional<PrefsValue> Read(std::string_view key) const = 0;
    // Backends report the outcome of every write here; it raises writeFailureChanged on a change.
    void NoteWriteOutcome(bool succeeded);

private:
    bool _writesFailing = false;
};

} // namespace engine
