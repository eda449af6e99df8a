#pragma once

#include "engine/prefs/PrefsStore.h"

#include <functional>
#include <map>
#include <string>

namespace engine {

// Preferences kept in memory only: for tests, and the fallback when no file can be written.
class MemoryPrefsStore final : public PrefsStore {
public:
    bool HasKey(std::string_view key) const override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;

protected:
    bool Write(std::string_view key, const PrefsValue& value) override;
    std::optional<PrefsValue> Read(std::string_view key) const override;

private:
    std::map<std::string, PrefsValue, std::less<>> _values;
};

} // namespace engine
