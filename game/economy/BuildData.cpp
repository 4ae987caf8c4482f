/*
 * Builds a build site's record from one data entry. Read holds both numbers to 0 through
 * kMaxDataAmount, while the constructor stores what it gets unchecked, so code that calls it
 * directly must bring valid values.
 */
#include "game/economy/BuildData.h"

#include <utility>

#include "game/economy/DataLimits.h"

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
    // C++ leaves the order of these argument reads open, so an entry with several bad fields may
    // report any one of them.
    return BuildData(reader.String("Id"), reader.String("ShelfName"),
                     reader.IntIn("BuildCost", 0, kMaxDataAmount),
                     reader.IntIn("RewardedXP", 0, kMaxDataAmount), reader.Bool("StartsBuilt"),
                     reader.Bool("StartsLocked"));
}

}  // namespace farmshop
