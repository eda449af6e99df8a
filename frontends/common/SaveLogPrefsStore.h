#pragma once

#include "engine/prefs/PrefsStore.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace frontend {

// A preferences store that appends every write of the store it wraps to a side file, one JSON
// object a line, so that a separate reader can check what the store holds after the process was
// killed. Each write is two lines, each handed to the system before the next step:
//   {"set":"Money","int":120,"t":61.5}   (or "float", "string"; {"delete":KEY}; {"deleteAll":true})
//   {"done":true}               (false when the wrapped store refused the write)
// A kill between the two leaves the first alone: that write may or may not have landed. "t" is
// the game time in seconds when a clock was given.
class SaveLogPrefsStore : public engine::PrefsStore {
public:
    // Null, with `error` saying why, when `path` cannot be opened for appending.
    static std::unique_ptr<SaveLogPrefsStore> Open(std::unique_ptr<engine::PrefsStore> inner,
                                                   const std::filesystem::path& path, std::string& error);
    ~SaveLogPrefsStore() override;
    SaveLogPrefsStore(const SaveLogPrefsStore&) = delete;
    SaveLogPrefsStore& operator=(const SaveLogPrefsStore&) = delete;

    // The game time the lines carry from now on.
    void SetClock(std::function<double()> clock) { _clock = std::move(clock); }

    bool HasKey(std::string_view key) const override { return _inner->HasKey(key); }
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;

protected:
    bool Write(std::string_view key, const engine::PrefsValue& value) override;
    std::optional<engine::PrefsValue> Read(std::string_view key) const override { return _inner->Find(key); }

private:
    SaveLogPrefsStore(std::unique_ptr<engine::PrefsStore> inner, int fd)
        : _inner(std::move(inner)), _fd(fd) {}
    void Append(const std::string& line);
    void Outcome(bool succeeded);

    std::unique_ptr<engine::PrefsStore> _inner;
    int _fd = -1;
    std::function<double()> _clock;
};

} // namespace frontend
