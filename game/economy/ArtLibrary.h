#pragma once
// The art ids of the level-up popup's reward and unlock icons (data/art.json); reached through
// the game session.
#include <optional>
#include <string>

#include "engine/storage/DataReader.h"
#include "engine/ui/UiSpriteRegistry.h"
#include "game/economy/Rewards.h"
#include "game/economy/Unlocks.h"

namespace farmshop {

struct ArtLibrary {
    std::string CashRewardSprite;
    std::string PremiumRewardSprite;
    std::string SkiptitRewardSprite;
    std::string BoosterRewardSprite;
    std::string ShopUnlockSprite;

    // The icon of a reward kind; none for a value outside the four kinds.
    std::optional<std::string> GetRewardSprite(RewardType type) const;
    // The icon of an unlock kind; only shops have one.
    std::optional<std::string> GetUnlockSprite(UnlockType type) const;

    // The root object of data/art.json, every sprite one of `sprites`; throws DataFileError
    // naming the field.
    static ArtLibrary Read(const engine::DataReader& reader,
                           const engine::UiSpriteRegistry& sprites);
};

}  // namespace farmshop
