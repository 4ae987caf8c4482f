/*
 * Loads the economy's data files into one EconomyData, handing the results of earlier files to the
 * readers of later ones. That fixes the order: sprites before art and items, items before
 * storages, the balance before shops, shops before upgrade prices, and items, shops and builds
 * before missions. Lists of records with ids go through ReadRecords, which rejects duplicates
 * before a collection is built. A failure at any step leaves Load by exception, so the caller
 * never receives a half-filled object.
 */
#include "game/economy/EconomyData.h"

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <fmt/format.h>

#include "engine/storage/DataFile.h"
#include "engine/ui/UiSpriteLoader.h"

namespace farmshop {
namespace {

// The records of the array `key`, each read by `readOne`; an id given twice fails on its
// second appearance.
template <class T, class ReadOne>
std::vector<T> ReadRecords(const engine::DataReader& root, std::string_view key, ReadOne readOne) {
    engine::DataReader array = root.Array(key);
    std::vector<T> records;
    records.reserve(array.Size());
    std::unordered_map<std::string, std::size_t> firstIndex;
    for (std::size_t i = 0; i < array.Size(); ++i) {
        engine::DataReader entry = array.At(i);
        T record = readOne(entry);
        // try_emplace leaves an existing entry alone, so on a repeat `first` still holds the
        // earlier index. An id at positions 2 and 5 of Items fails on entry 5 with "first at
        // Items[2]".
        auto [first, added] = firstIndex.try_emplace(record.Id(), i);
        if (!added) {
            entry.Child("Id").Fail(fmt::format("id '{}' is listed twice (first at {}[{}])",
                                               record.Id(), key, first->second));
        }
        // The move comes last because the id is still read from the record above.
        records.push_back(std::move(record));
    }
    return records;
}

// Needs both the shops and the upgrade prices complete. Price entries are read one at a time, so a
// shop that none of them names shows up only in this pass over the shops; the error goes to the
// whole array because there is no entry to point at.
void CheckEveryShopPriced(const engine::DataReader& root, const EconomyData& data) {
    for (const ShopData& shop : data.Shops.Items()) {
        if (data.ShopUpgradePrices.Find(shop.Id()) == nullptr) {
            root.Array("UpgradePrices")
                .Fail(fmt::format("has no entry for shop '{}'; every shop needs its upgrade prices",
                                  shop.Id()));
        }
    }
}

}  // namespace

EconomyData EconomyData::Load(const std::filesystem::path& dataRoot) {
    EconomyData data;
    // Lives only as long as this call, so the art and item readers that receive it must not keep a
    // reference to it.
    engine::UiSpriteRegistry sprites;
    {
        // The block ends this DataFile's lifetime before the next file is opened; the later blocks
        // do the same.
        engine::DataFile file = engine::DataFile::Open(dataRoot, engine::kUiSpritesFile);
        sprites = engine::ReadUiSprites(file.Reader());
    }
    {
        engine::DataFile file = engine::DataFile::Open(dataRoot, "balance.json");
        data.GameBalance = Balance::Read(file.Reader());
    }
    {
        engine::DataFile file = engine::DataFile::Open(dataRoot, "art.json");
        data.Art = ArtLibrary::Read(file.Reader(), sprites);
    }
    {
        engine::DataFile file = engine::DataFile::Open(dataRoot, "items.json");
        data.Items = ItemDataCollection(ReadRecords<ItemData>(
            file.Reader(), "Items",
            [&](const engine::DataReader& entry) { return ItemData::Read(entry, sprites); }));
    }
    {
        engine::DataFile file = engine::DataFile::Open(dataRoot, "storages.json");
        data.Storages = RegisterableCollection<StorageData>(ReadRecords<StorageData>(
            file.Reader(), "Storages",
            [&](const engine::DataReader& entry) { return StorageData::Read(entry, data.Items); }));
    }
    {
        engine::DataFile file = engine::DataFile::Open(dataRoot, "workers.json");
        data.Workers = RegisterableCollection<WorkerData>(
            ReadRecords<WorkerData>(file.Reader(), "Workers", WorkerData::Read));
    }
    {
        engine::DataFile file = engine::DataFile::Open(dataRoot, "builds.json");
        data.Builds = RegisterableCollection<BuildData>(
            ReadRecords<BuildData>(file.Reader(), "Builds", BuildData::Read));
    }
    {
        engine::DataFile file = engine::DataFile::Open(dataRoot, "shops.json");
        data.Shops = RegisterableCollection<ShopData>(
            ReadRecords<ShopData>(file.Reader(), "Shops", [&](const engine::DataReader& entry) {
                // TopLevel() is computed from the level table, so before balance.json is loaded it
                // would give 1 for every shop.
                return ShopData::Read(entry, data.GameBalance.TopLevel());
            }));
    }
    {
        engine::DataFile file = engine::DataFile::Open(dataRoot, "upgrades.json");
        data.ShopUpgradePrices = RegisterableCollection<UpgradePrices>(ReadRecords<UpgradePrices>(
            file.Reader(), "UpgradePrices", [&](const engine::DataReader& entry) {
                return UpgradePrices::Read(entry, data.Shops);
            }));
        // Stays inside the block because the check reports through this file's reader, and after
        // the assignment because it searches the finished price collection.
        CheckEveryShopPriced(file.Reader(), data);
    }
    {
        engine::DataFile file = engine::DataFile::Open(dataRoot, "missions.json");
        const MissionTargets targets{data.Items, data.Shops, data.Builds};
        data.Missions = RegisterableCollection<MissionData>(ReadRecords<MissionData>(
            file.Reader(), "Missions",
            [&](const engine::DataReader& entry) { return MissionData::Read(entry, targets); }));
    }
    {
        engine::DataFile file = engine::DataFile::Open(dataRoot, "offline_earnings.json");
        data.OfflineEarnings = OfflineEarningsData::Read(file.Reader());
    }
    return data;
}

}  // namespace farmshop
