#pragma once
// One mission's designer record (data/missions.json): what it counts, how much of it, the text
// the player reads and the reward it pays once claimed. The board shows the missions in the
// file's order.
//
//   {"Id": "sell_wheat_10", "Kind": "Sell", "Text": "Sell 10 Wheat", "RequiredAmount": 10,
//    "Target": "wheat", "Reward": {"Cash": 40, "Premium": 2, "XP": 10}}
//
// Targets by kind: Sell an item id (items.json); Build a shop id (shops.json) or a build id
// (builds.json); Hire, Upgrade and CollectCash optionally a shop id, and any shop counts without
// one. A Build mission's RequiredAmount is 1.
#include <array>
#include <string>
#include <string_view>

#include "engine/storage/DataReader.h"
#include "game/economy/BuildData.h"
#include "game/economy/Currencies.h"
#include "game/economy/IRegisterable.h"
#include "game/economy/ItemDataCollection.h"
#include "game/economy/RegisterableCollection.h"
#include "game/economy/ShopData.h"

namespace farmshop {

enum class MissionKind { Sell, Build, Hire, Upgrade, CollectCash };

inline constexpr std::array<std::string_view, 5> MissionKindNames{"Sell", "Build", "Hire",
                                                                  "Upgrade", "CollectCash"};

// The records a mission's target may name.
struct MissionTargets {
    const ItemDataCollection& items;
    const RegisterableCollection<ShopData>& shops;
    const RegisterableCollection<BuildData>& builds;
};

class MissionData : public IRegisterable {
public:
    MissionData(std::string id, MissionKind kind, std::string text, int requiredAmount,
                std::string target, Currencies reward);
    // One entry of data/missions.json; throws DataFileError naming the field.
    static MissionData Read(const engine::DataReader& reader, const MissionTargets& targets);

    const std::string& Id() const override { return _id; }
    MissionKind Kind() const { return _kind; }
    const std::string& Text() const { return _text; }
    int RequiredAmount() const { return _requiredAmount; }
    // Empty where the kind takes none or the designer gave none.
    const std::string& Target() const { return _target; }
    const Currencies& Reward() const { return _reward; }

private:
    std::string _id;
    MissionKind _kind = MissionKind::Sell;
    std::string _text;
    int _requiredAmount = 1;
    std::string _target;
    Currencies _reward;
};

}  // namespace farmshop
