#pragma once
// One shop's upgrade price tables (data/upgrades.json, found by the shop's id): for each of the
// six upgrade lines a cash price and a premium-currency ("skip-it") price per number of upgrades
// already bought on that line, and the line's cap from the shop's ShopData.
//
//   const UpgradeLine& line = prices.Line(StatIncreaseType::MoveSpeed);
//   int price = line.cash[shop.UpgradeSpeed()];   // only below line.max
//
// Loading guarantees a price for every count below the line's cap; a count at the cap is a
// maxed-out line and has no price.
#include <array>
#include <string>
#include <vector>

#include "engine/storage/DataReader.h"
#include "game/economy/IRegisterable.h"
#include "game/economy/RegisterableCollection.h"
#include "game/economy/ShopData.h"
#include "game/economy/StatIncreaseType.h"

namespace farmshop {

// One upgrade line of one shop; the price tables are indexed by the upgrades already bought.
struct UpgradeLine {
    std::vector<int> cash;
    std::vector<int> premium;  // "skip-it" currency
    int max = 0;               // the shop's cap on the line (MaxSpeedUpgradeAmount and so on)
};

class UpgradePrices : public IRegisterable {
public:
    // One entry of data/upgrades.json. Its Id must name a shop of `shops`, and every table must
    // cover that shop's cap for its line. Throws DataFileError naming the field.
    static UpgradePrices Read(const engine::DataReader& reader,
                              const RegisterableCollection<ShopData>& shops);

    // The id of the shop these prices belong to.
    const std::string& Id() const override { return _id; }

    const UpgradeLine& Line(StatIncreaseType type) const {
        return _lines[static_cast<std::size_t>(type)];
    }

private:
    UpgradePrices() = default;

    std::string _id;
    std::array<UpgradeLine, StatIncreaseTypeCount> _lines;  // by StatIncreaseType
};

}  // namespace farmshop
