// Cost of saving one preference to the SQLite store on disk: one autocommit upsert in WAL mode.

#include "engine/prefs/SqlitePrefsStore.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

// A store in a fresh directory under the system temp directory, removed afterwards.
class BenchStore {
public:
    // The process id and a random number keep runs at the same time out of each other's directory.
    BenchStore() {
        std::random_device random;
        _dir = fs::temp_directory_path() /
               ("warden-prefs-bench-" + std::to_string(getpid()) + "-" + std::to_string(random()));
        _store = engine::SqlitePrefsStore::Open(_dir);
    }
    ~BenchStore() {
        // The store goes first, so its database is closed before the directory is deleted.
        _store.reset();
        // With an error code, a failed removal is not thrown out of the destructor.
        std::error_code error;
        fs::remove_all(_dir, error);
    }
    BenchStore(const BenchStore&) = delete;
    BenchStore& operator=(const BenchStore&) = delete;

    engine::PrefsStore& Store() { return *_store; }
    // Also false when no store was returned, so it must be checked before Store dereferences the
    // pointer.
    bool IsOnDisk() const { return dynamic_cast<engine::SqlitePrefsStore*>(_store.get()) != nullptr; }

private:
    fs::path _dir;
    std::unique_ptr<engine::PrefsStore> _store;
};

// Built before timing, so string building is not part of the write cost.
std::vector<std::string> Keys(int count) {
    std::vector<std::string> keys;
    for (int i = 0; i < count; ++i) {
        keys.push_back("cell." + std::to_string(i) + ".upgrade_level");
    }
    return keys;
}

void BM_PrefsWriteSqlite(benchmark::State& state) {
    BenchStore bench;
    if (!bench.IsOnDisk()) {
        state.SkipWithError("no SQLite store could be opened");
        return;
    }
    const std::vector<std::string> keys = Keys(300);
    std::size_t next = 0;
    int value = 0;
    for (auto _ : state) {
        bench.Store().SetInt(keys[next], ++value);
        // Cycles through the keys: in the fresh store the first 300 writes insert, later ones
        // update.
        next = next + 1 == keys.size() ? 0 : next + 1;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PrefsWriteSqlite);

} // namespace
