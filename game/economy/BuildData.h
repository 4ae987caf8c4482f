#pragma once
// One build site's designer record (data/builds.json): the name shown on the site, its cash
// price, the XP it pays and how it starts. Map elements name their build site by its id.
#include <string>

#include "engine/storage/DataReader.h"
#include "game/economy/IRegisterable.h"

namespace farmshop {

class BuildData : public IRegisterable {
public:
    BuildData(std::string id, std::string shelfName, int buildCost, int rewardedXP,
              bool startsBuilt, bool startsLocked);
    // One entry of data/builds.json; throws DataFileError naming the field.
    static BuildData Read(const engine::DataReader& reader);

    const std::string& Id() const override { return _id; }
    const std::string& ShelfName() const { return _shelfName; }
    int BuildCost() const { return _buildCost; }
    int RewardedXP() const { return _rewardedXP; }
    bool StartsBuilt() const { return _startsBuilt; }
    bool StartsLocked() const { return _startsLocked; }

private:
    std::string _id;
    std::string _shelfName;
    int _buildCost = 0;
    int _rewardedXP = 0;
    bool _startsBuilt = false;
    bool _startsLocked = false;
};

}  // namespace farmshop
