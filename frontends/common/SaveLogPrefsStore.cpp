/*
 * Wraps a preferences store and logs its changes to an append-only file. A change is logged as
 * intended, then carried out by the inner store, then logged with its outcome; this order lets a
 * reader tell a finished write from an interrupted one. Reads go straight to the inner store.
 */
#include "frontends/common/SaveLogPrefsStore.h"

#include "engine/core/Log.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

namespace frontend {
namespace {

std::string Line(const nlohmann::json& record) {
    // Stored strings may hold any bytes; the log replaces what is no UTF-8 (the reader then sees
    // a mismatch rather than the writer throwing).
    return record.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

} // namespace

std::unique_ptr<SaveLogPrefsStore> SaveLogPrefsStore::Open(std::unique_ptr<engine::PrefsStore> inner,
                                                           const std::filesystem::path& path,
                                                           std::string& error) {
    if (path.has_parent_path()) {
        std::error_code ignored;
        std::filesystem::create_directories(path.parent_path(), ignored);
    }
    // O_APPEND adds to the end of an existing log, so lines from earlier runs are kept.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = std::strerror(errno);
        return nullptr;
    }
    return std::unique_ptr<SaveLogPrefsStore>(new SaveLogPrefsStore(std::move(inner), fd));
}

SaveLogPrefsStore::~SaveLogPrefsStore() {
    ::close(_fd);
}

void SaveLogPrefsStore::Append(const std::string& line) {
    // One write(2) per line: once it returns, the line survives the process being killed.
    std::size_t written = 0;
    // write may take only part of the line, so the loop goes on from the first byte not yet
    // written.
    while (written < line.size()) {
        const ssize_t n = ::write(_fd, line.data() + written, line.size() - written);
        // A signal that interrupts the call before anything was written is no failure; the same
        // bytes are tried again.
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            engine::Log::Warning(std::string("save log: a line could not be written: ") +
                                 std::strerror(errno));
            return;
        }
        written += static_cast<std::size_t>(n);
    }
}

// Closes the pair of lines for one change and passes the result to the base class.
void SaveLogPrefsStore::Outcome(bool succeeded) {
    Append(Line({{"done", succeeded}}));
    NoteWriteOutcome(succeeded);
}

bool SaveLogPrefsStore::Write(std::string_view key, const engine::PrefsValue& value) {
    nlohmann::json record{{"set", std::string(key)}};
    if (_clock) {
        record["t"] = _clock();
    }
    bool stored = false;
    if (const int* i = std::get_if<int>(&value)) {
        record["int"] = *i;
        Append(Line(record));
        stored = _inner->SetInt(key, *i);
    } else if (const float* f = std::get_if<float>(&value)) {
        // Every float fits a double exactly, so the logged number loses nothing.
        record["float"] = static_cast<double>(*f);
        Append(Line(record));
        stored = _inner->SetFloat(key, *f);
    } else {
        const std::string& text = std::get<std::string>(value);
        record["string"] = text;
        Append(Line(record));
        stored = _inner->SetString(key, text);
    }
    Outcome(stored);
    return stored;
}

void SaveLogPrefsStore::DeleteKey(std::string_view key) {
    Append(Line({{"delete", std::string(key)}}));
    _inner->DeleteKey(key);
    // The inner DeleteKey's result is not used here, so success is read from the store's failing
    // state.
    Outcome(!_inner->writesFailing());
}

void SaveLogPrefsStore::DeleteAll() {
    Append(Line({{"deleteAll", true}}));
    _inner->DeleteAll();
    Outcome(!_inner->writesFailing());
}

} // namespace frontend
