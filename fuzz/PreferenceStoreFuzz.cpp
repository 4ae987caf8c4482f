// Hands arbitrary bytes to the preference store as its SQLite file. A damaged file is moved aside
// and a new store starts; a file it cannot use otherwise gives a store that plays on without
// saving and says why. Either way the store must read every value and take a new one, and a save
// fails only where the store says it cannot save. Only a PreferenceStoreError may end the open.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

#include "FuzzFolder.h"
#include "engine/core/Log.h"
#include "engine/storage/PreferenceStore.h"

namespace {

void Check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

void Use(engine::PreferenceStore store) {
    for (const std::string& key : store.Keys()) {
        store.GetString(key);
        store.GetInt(key);
        store.GetFloat(key);
    }
    store.SetString("MapSaveData", "ewA=");
    Check(store.Save() == store.Saving().Ok());
    Check(store.GetString("MapSaveData") == "ewA=");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetConsoleOutput(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const farmshop::FuzzFolder folder;

    const std::filesystem::path file = folder.Write(engine::PreferenceStore::FileName,
                                                    {reinterpret_cast<const char*>(data), size});
    try {
        Use(engine::PreferenceStore::Open(file));
    } catch (const engine::PreferenceStoreError&) {
    }
    // The store, a damaged file moved aside and SQLite's journal: the next input starts bare.
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path(), ignored)) {
        std::filesystem::remove(entry.path(), ignored);
    }
    return 0;
}
