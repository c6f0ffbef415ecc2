// store_bench - the cost of one committed store write (SetInt) to an SQLite save file, and in memory for scale.
//
// The file goes in the system temp folder (TMPDIR); point TMPDIR at the disk that matters, since a write
// waits for fsync and a memory-backed temp folder would hide that cost.
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include <benchmark/benchmark.h>

#include "platform/core/DebugLog.h"
#include "platform/store/MemoryStore.h"
#include "platform/store/SqliteStore.h"

namespace {

constexpr int kKeyCount = 64;  // a game's save holds a few dozen keys; writes go round them

class BenchFolder {
public:
    BenchFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "wordrun-bench-XXXXXX").string();
        if (mkdtemp(pattern.data())) path_ = pattern;
    }
    ~BenchFolder() {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    BenchFolder(const BenchFolder&) = delete;
    BenchFolder& operator=(const BenchFolder&) = delete;
    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

std::string Key(int i) { return "level-" + std::to_string(i % kKeyCount) + "-stars"; }

void SetIntRoundTheKeys(benchmark::State& state, KeyValueStore& store) {
    std::string keys[kKeyCount];
    for (int i = 0; i < kKeyCount; ++i) keys[i] = Key(i);
    int i = 0;
    for (auto _ : state) {
        store.SetInt(keys[i % kKeyCount], i);
        ++i;
    }
    state.SetItemsProcessed(state.iterations());
}

void GetIntRoundTheKeys(benchmark::State& state, KeyValueStore& store) {
    std::string keys[kKeyCount];
    for (int i = 0; i < kKeyCount; ++i) store.SetInt(keys[i] = Key(i), i);
    int i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(store.GetInt(keys[i++ % kKeyCount]));
    state.SetItemsProcessed(state.iterations());
}

// Opens a save file in a fresh temp folder, or stops the benchmark with the reason.
std::unique_ptr<SqliteStore> OpenBenchSave(benchmark::State& state, const BenchFolder& folder, DebugLog& log) {
    log.SetEcho(false);
    if (folder.Path().empty()) {
        state.SkipWithError("could not make a temp folder");
        return nullptr;
    }
    auto store = SqliteStore::Open(folder.Path() + "/save.db", log);
    if (!store->IsPersistent()) {
        state.SkipWithError("the save file could not be opened; see the STORE log");
        return nullptr;
    }
    state.SetLabel(folder.Path());
    return store;
}

void BM_SqliteStoreSetInt(benchmark::State& state) {
    BenchFolder folder;
    DebugLog log;
    if (auto store = OpenBenchSave(state, folder, log)) SetIntRoundTheKeys(state, *store);
}
BENCHMARK(BM_SqliteStoreSetInt);

void BM_SqliteStoreGetInt(benchmark::State& state) {
    BenchFolder folder;
    DebugLog log;
    if (auto store = OpenBenchSave(state, folder, log)) GetIntRoundTheKeys(state, *store);
}
BENCHMARK(BM_SqliteStoreGetInt);

void BM_MemoryStoreSetInt(benchmark::State& state) {
    MemoryStore store;
    SetIntRoundTheKeys(state, store);
}
BENCHMARK(BM_MemoryStoreSetInt);

void BM_MemoryStoreGetInt(benchmark::State& state) {
    MemoryStore store;
    GetIntRoundTheKeys(state, store);
}
BENCHMARK(BM_MemoryStoreGetInt);

}  // namespace
