// Save string write and read on a late-game record, beside nlohmann-json's MessagePack on the
// same tree as the yardstick our format has to beat; and what one save of a late-game pair costs
// the frame that makes it, with the store in a folder under $TMPDIR (or /tmp).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/storage/PreferenceStore.h"
#include "game/save/DataSerializer.h"
#include "game/scene/SaveSlots.h"

namespace farmshop {
namespace {

constexpr const char* kItems[] = {"item_corn",  "item_milk",  "item_eggs",   "item_wool",
                                  "item_apple", "item_honey", "item_cheese", "item_bread"};

SaveMap LateGameStats() {
    return SaveMap{{"Cash", 1843200},
                   {"Coin", 412},
                   {"PremiumCurrency", 35},
                   {"XP", 98400},
                   {"LevelIndex", 23}};
}

// 120 map elements of eight keys; every fourth a shelf holding a list of item ids (450 in all),
// plus the player's record, the way a save looks after some hours of play.
SaveMap LateGameSave() {
    SaveMap elements;
    for (int i = 0; i < 120; ++i) {
        SaveMap element{{"IsUnlocked", i % 5 != 0},
                        {"CameraHasFocused", i % 3 == 0},
                        {"PaidAmount", i * 1250},
                        {"UpgradeLevel", i % 9},
                        {"WorkerCount", i % 4},
                        {"SpeedMultiplier", 1.0f + 0.05f * static_cast<float>(i % 10)},
                        {"EarningMultiplyer", 1.25f},
                        {"SkinId", "skin_" + std::to_string(i % 6)}};
        if (i % 4 == 0) {
            SaveList items;
            for (int j = 0; j < 15; ++j) {
                items.emplace_back(kItems[(i + j) % 8]);
            }
            element.Set("Items", std::move(items));
        }
        elements.Set("element_" + std::to_string(i), std::move(element));
    }
    return SaveMap{{"LastSaveTime", "03/07/2025 14:05:09"},
                   {"MapElements", std::move(elements)},
                   {"Stats", LateGameStats()}};
}

const SaveMap& Save() {
    static const SaveMap save = LateGameSave();
    return save;
}

// Floats go over as their exact doubles, so MessagePack may store them in four bytes as we do.
template <class Json>
Json ToJson(const SaveValue& value) {
    switch (value.Kind()) {
        case SaveKind::Null:
            return nullptr;
        case SaveKind::Boolean:
            return *value.As<bool>();
        case SaveKind::Int32:
            return *value.As<std::int32_t>();
        case SaveKind::Single:
            return static_cast<double>(*value.As<float>());
        case SaveKind::String:
            return *value.As<std::string>();
        case SaveKind::List: {
            Json list = Json::array();
            for (const SaveValue& element : *value.As<SaveList>()) {
                list.push_back(ToJson<Json>(element));
            }
            return list;
        }
        case SaveKind::Map:
            break;
    }
    Json map = Json::object();
    for (const auto& [key, element] : *value.As<SaveMap>()) {
        map[key] = ToJson<Json>(element);
    }
    return map;
}

void ReportSize(benchmark::State& state, std::size_t bytes) {
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
    state.counters["bytes"] = static_cast<double>(bytes);
}

void SaveStringWrite(benchmark::State& state) {
    std::size_t size = 0;
    for (auto _ : state) {
        std::string text = DataSerializer::Serialize(Save());
        size = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    ReportSize(state, size);
}
BENCHMARK(SaveStringWrite);

void SaveStringRead(benchmark::State& state) {
    std::string text = DataSerializer::Serialize(Save());
    for (auto _ : state) {
        SaveMap map = DataSerializer::Deserialize(text);
        benchmark::DoNotOptimize(map.size());
    }
    ReportSize(state, text.size());
}
BENCHMARK(SaveStringRead);

void SaveBytesWrite(benchmark::State& state) {
    std::size_t size = 0;
    for (auto _ : state) {
        std::vector<std::uint8_t> bytes = DataSerializer::SerializeBytes(Save());
        size = bytes.size();
        benchmark::DoNotOptimize(bytes.data());
    }
    ReportSize(state, size);
}
BENCHMARK(SaveBytesWrite);

void SaveBytesRead(benchmark::State& state) {
    std::vector<std::uint8_t> bytes = DataSerializer::SerializeBytes(Save());
    for (auto _ : state) {
        SaveMap map = DataSerializer::DeserializeBytes(bytes);
        benchmark::DoNotOptimize(map.size());
    }
    ReportSize(state, bytes.size());
}
BENCHMARK(SaveBytesRead);

template <class Json>
void MessagePackWrite(benchmark::State& state) {
    Json tree = ToJson<Json>(SaveValue(Save()));
    std::size_t size = 0;
    for (auto _ : state) {
        std::vector<std::uint8_t> bytes = Json::to_msgpack(tree);
        size = bytes.size();
        benchmark::DoNotOptimize(bytes.data());
    }
    ReportSize(state, size);
}
BENCHMARK(MessagePackWrite<nlohmann::json>);
BENCHMARK(MessagePackWrite<nlohmann::ordered_json>);

template <class Json>
void MessagePackRead(benchmark::State& state) {
    std::vector<std::uint8_t> bytes = Json::to_msgpack(ToJson<Json>(SaveValue(Save())));
    for (auto _ : state) {
        Json tree = Json::from_msgpack(bytes);
        benchmark::DoNotOptimize(tree.size());
    }
    ReportSize(state, bytes.size());
}
BENCHMARK(MessagePackRead<nlohmann::json>);
BENCHMARK(MessagePackRead<nlohmann::ordered_json>);

// A store file in a fresh folder under the system's temporary folder, removed at the end.
class StoreInTempFolder {
public:
    StoreInTempFolder()
        : _folder(MakeFolder()),
          _store(engine::PreferenceStore::Open(_folder / engine::PreferenceStore::FileName)) {}
    ~StoreInTempFolder() {
        _store.WaitForSaves();
        std::error_code ignored;
        std::filesystem::remove_all(_folder, ignored);
    }
    StoreInTempFolder(const StoreInTempFolder&) = delete;
    StoreInTempFolder& operator=(const StoreInTempFolder&) = delete;

    engine::PreferenceStore& Store() { return _store; }

private:
    static std::filesystem::path MakeFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "farmshop-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("Cannot create a folder for the store in " + pattern);
        }
        return pattern;
    }

    std::filesystem::path _folder;
    engine::PreferenceStore _store;
};

// The main thread's part of one save as GameController::SaveData makes it: both save strings,
// then the pair into the store's slots. The disk's part runs on the store's writer thread and is
// timed only when `waitForDisk` is set, as every save waited for the disk before that thread.
// Each save starts with the writer idle, as the game's saves 60 s apart do; max_ms is the
// slowest save, the one a frame notices.
void SaveLateGamePair(benchmark::State& state, bool waitForDisk) {
    using Clock = std::chrono::steady_clock;
    StoreInTempFolder folder;
    SaveSlots slots(folder.Store());
    double slowest = 0.0;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        slots.Store(
            {DataSerializer::Serialize(Save()), DataSerializer::Serialize(LateGameStats())});
        if (waitForDisk) {
            slots.WaitForDisk();
        }
        const std::chrono::duration<double> spent = Clock::now() - start;
        state.SetIterationTime(spent.count());
        slowest = std::max(slowest, spent.count());
        slots.WaitForDisk();
    }
    state.counters["max_ms"] = slowest * 1000.0;
}
// Few iterations: each waits for the disk, up to tens of milliseconds when the disk is busy.
BENCHMARK_CAPTURE(SaveLateGamePair, InBackground, false)->UseManualTime()->Iterations(300);
BENCHMARK_CAPTURE(SaveLateGamePair, WaitingForTheDisk, true)->UseManualTime()->Iterations(300);

}  // namespace
}  // namespace farmshop
