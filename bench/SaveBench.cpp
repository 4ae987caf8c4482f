// Save string write and read on a late-game record, beside nlohmann-json's MessagePack on the
// same tree as the yardstick our format has to beat.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/save/DataSerializer.h"

namespace farmshop {
namespace {

constexpr const char* kItems[] = {"item_corn",  "item_milk",  "item_eggs",   "item_wool",
                                  "item_apple", "item_honey", "item_cheese", "item_bread"};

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
    SaveMap stats{{"Cash", 1843200},
                  {"Coin", 412},
                  {"PremiumCurrency", 35},
                  {"XP", 98400},
                  {"LevelIndex", 23}};
    return SaveMap{{"LastSaveTime", "03/07/2025 14:05:09"},
                   {"MapElements", std::move(elements)},
                   {"Stats", std::move(stats)}};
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

}  // namespace
}  // namespace farmshop
