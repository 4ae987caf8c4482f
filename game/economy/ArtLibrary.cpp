/*
 * Turns a reward or unlock kind into the art id of its icon. Read looks up each field's sprite in
 * the registry while loading, so the two getters afterwards only copy a stored string and check
 * nothing.
 */
#include "game/economy/ArtLibrary.h"

#include "engine/ui/UiSpriteLoader.h"

namespace farmshop {

std::optional<std::string> ArtLibrary::GetRewardSprite(RewardType type) const {
    switch (type) {
        case RewardType::Cash:
            return CashRewardSprite;
        case RewardType::Premium:
            return PremiumRewardSprite;
        case RewardType::SkipIt:
            return SkiptitRewardSprite;
        case RewardType::Booster:
            return BoosterRewardSprite;
    }
    // Reached by a value outside the listed kinds; a newly added kind also gets no icon until it
    // has a case above.
    return std::nullopt;
}

std::optional<std::string> ArtLibrary::GetUnlockSprite(UnlockType type) const {
    if (type == UnlockType::shop) {
        return ShopUnlockSprite;
    }
    return std::nullopt;
}

ArtLibrary ArtLibrary::Read(const engine::DataReader& reader,
                            const engine::UiSpriteRegistry& sprites) {
    auto sprite = [&](std::string_view key) {
        return engine::ReadSpriteId(reader.Child(key), sprites);
    };
    return {.CashRewardSprite = sprite("CashRewardSprite"),
            .PremiumRewardSprite = sprite("PremiumRewardSprite"),
            .SkiptitRewardSprite = sprite("SkiptitRewardSprite"),
            .BoosterRewardSprite = sprite("BoosterRewardSprite"),
            .ShopUnlockSprite = sprite("ShopUnlockSprite")};
}

}  // namespace farmshop
