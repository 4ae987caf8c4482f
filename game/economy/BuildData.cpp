#include "game/economy/BuildData.h"

#include <utility>

namespace farmshop {

BuildData::BuildData(std::string id, std::string shelfName, int buildCost, int rewardedXP,
                     bool startsBuilt, bool startsLocked)
    : _id(std::move(id)),
      _shelfName(std::move(shelfName)),
      _buildCost(buildCost),
      _rewardedXP(rewardedXP),
      _startsBuilt(startsBuilt),
      _startsLocked(startsLocked) {}

BuildData BuildData::Read(const engine::DataReader& reader) {
    return BuildData(reader.String("Id"), reader.String("ShelfName"), reader.Int("BuildCost"),
                     reader.Int("RewardedXP"), reader.Bool("StartsBuilt"),
                     reader.Bool("StartsLocked"));
}

}  // namespace farmshop
