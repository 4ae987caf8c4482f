#pragma once
// All designer data of the economy, read once at start from the data root and read-only after:
//
//   EconomyData economy = EconomyData::Load(folders.dataRoot);   // throws DataFileError
//   const ShopData* bakery = economy.Shops.Get("shop_bakery");
//
// Files, each an object: balance.json (the Balance), art.json (the ArtLibrary), and the
// collections items.json {"Items": [...]}, shops.json {"Shops": [...]}, storages.json
// {"Storages": [...]}, workers.json {"Workers": [...]}, builds.json {"Builds": [...]},
// upgrades.json {"UpgradePrices": [...]}, missions.json {"Missions": [...]}, whose records each
// carry a unique "Id"; sprites.json (engine::ReadUiSprites) is read for the sprites the others
// name. Besides the kinds of all fields, loading checks what the game relies on: every number
// within its range (DataLimits.h), the level table, its rewards and unlocks, paired arrays, unique
// ids, shelf items and sprites that exist, and upgrade prices for every shop up to each line's cap.
// The first fault found is thrown, naming the file and the field. offline_earnings.json holds
// what the shops pay while the game is closed (OfflineEarningsData).
//
// Records refer to each other by address (a shelf's StoredItem), so the data is never copied;
// moving it keeps every record in place.
#include <filesystem>

#include "game/economy/ArtLibrary.h"
#include "game/economy/Balance.h"
#include "game/economy/BuildData.h"
#include "game/economy/ItemDataCollection.h"
#include "game/economy/MissionData.h"
#include "game/economy/OfflineEarningsData.h"
#include "game/economy/RegisterableCollection.h"
#include "game/economy/ShopData.h"
#include "game/economy/StorageData.h"
#include "game/economy/UpgradePrices.h"
#include "game/economy/WorkerData.h"

namespace farmshop {

struct EconomyData {
    Balance GameBalance;
    ItemDataCollection Items;
    RegisterableCollection<ShopData> Shops;
    RegisterableCollection<StorageData> Storages;
    RegisterableCollection<WorkerData> Workers;
    RegisterableCollection<BuildData> Builds;
    // By shop id.
    RegisterableCollection<UpgradePrices> ShopUpgradePrices;
    // In the order the mission board shows them.
    RegisterableCollection<MissionData> Missions;
    ArtLibrary Art;
    OfflineEarningsData OfflineEarnings;

    static EconomyData Load(const std::filesystem::path& dataRoot);
};

}  // namespace farmshop
