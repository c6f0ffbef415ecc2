// save_values_fuzz - one input is the bytes of a save file: the store opens it (or sets it aside), the
// game's values read within their range, and a batch written afterwards reads back whole.
#include <cstddef>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <system_error>

#include "fuzz/FuzzContent.h"
#include "platform/core/DebugLog.h"
#include "platform/store/SqliteStore.h"
#include "platform/store/StoredInt.h"

namespace {

void Check(bool holds, const char* what) {
    if (holds) return;
    std::fprintf(stderr, "save_values_fuzz: %s\n", what);
    std::abort();
}

}  // namespace

// `-make_seed=FILE` writes a small save (a level pair, a name, a volume) to FILE and exits: the seed
// that scripts/fuzz starts this target from.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    const std::string flag = "-make_seed=";
    for (int i = 1; i < *argc; ++i) {
        const std::string arg = (*argv)[i];
        if (arg.rfind(flag, 0) != 0) continue;
        DebugLog log;
        SqliteStore::Open(arg.substr(flag.size()), log)
            ->Apply(StoreBatch().SetInt("LEVEL", 5).SetInt("PLAYED_LEVEL", 4).SetString("name", "Ann").SetFloat("volume", 0.5f));
        std::exit(0);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::filesystem::path folder = fuzz::ScratchRoot() / "save";
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    std::filesystem::create_directories(folder);
    const std::string path = (folder / "save.db").string();
    {
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    DebugLog log;
    log.SetEcho(std::getenv("WORDRUN_FUZZ_ECHO") != nullptr);  // to see what the store said about an input
    bool saved = false;
    {
        auto store = SqliteStore::Open(path, log);
        const int level = ReadStoredInt(*store, {"LEVEL", 1, 1, std::numeric_limits<int>::max(), "FUZZ"}, log);
        Check(level >= 1, "a stored level below 1 came through");
        store->GetString("name");
        store->GetFloat("volume");
        store->Apply(StoreBatch().SetInt("LEVEL", 7).SetInt("PLAYED_LEVEL", 6));
        Check(store->GetInt("LEVEL") == 7 && store->GetInt("PLAYED_LEVEL") == 6, "a batch did not read back");
        saved = store->IsPersistent();
    }
    // A session kept in memory leaves the file as it came; one that saved must find its pair again.
    if (!saved) return 0;
    auto reopened = SqliteStore::Open(path, log);
    Check(reopened->GetInt("LEVEL") == 7 && reopened->GetInt("PLAYED_LEVEL") == 6, "a saved pair did not come back");
    return 0;
}
