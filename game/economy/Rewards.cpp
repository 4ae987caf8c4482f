/*
 * Turns one reward object into parallel kind and amount lists, reading the kinds first so the
 * amounts can be checked against their count.
 */
#include "game/economy/Rewards.h"

#include <array>
#include <string_view>

#include <fmt/format.h>

#include "game/economy/DataArrays.h"
#include "game/economy/DataLimits.h"
#include "game/economy/EnumNames.h"

namespace farmshop {
namespace {

// Indexed by RewardType value, so a new kind needs its name at the matching position.
constexpr std::array<std::string_view, 4> RewardTypeNames{"Cash", "Premium", "SkipIt", "Booster"};

}  // namespace

Rewards Rewards::Read(const engine::DataReader& reader) {
    Rewards rewards;
    engine::DataReader types = reader.Array("rewardType");
    for (std::size_t i = 0; i < types.Size(); ++i) {
        rewards.rewardType.push_back(ReadEnumName<RewardType>(types.At(i), RewardTypeNames));
    }
    engine::DataReader amounts = reader.Array("amount");
    if (amounts.Size() != types.Size()) {
        amounts.Fail(fmt::format("has {} entries but rewardType has {}; the two arrays go in pairs",
                                 amounts.Size(), types.Size()));
    }
    // Amounts start at 1, so a zero reward is out of range.
    rewards.amount = ReadInts(amounts, 1, kMaxDataAmount);
    return rewards;
}

}  // namespace farmshop
