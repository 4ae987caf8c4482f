#pragma once
// One level's currency rewards, paid by the level-up popup: parallel arrays of the reward's kind
// and its amount, of equal length once loaded.
#include <vector>

#include "engine/storage/DataReader.h"

namespace farmshop {

enum class RewardType { Cash = 0, Premium = 1, SkipIt = 2, Booster = 3 };

struct Rewards {
    std::vector<RewardType> rewardType;
    std::vector<int> amount;

    // An object {"rewardType": ["Cash", ...], "amount": [50, ...]}; throws DataFileError naming
    // the field when a kind is unknown or the arrays differ in length.
    static Rewards Read(const engine::DataReader& reader);
};

}  // namespace farmshop
