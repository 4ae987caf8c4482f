#include "game/economy/ArtLibrary.h"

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
    return std::nullopt;
}

std::optional<std::string> ArtLibrary::GetUnlockSprite(UnlockType type) const {
    if (type == UnlockType::shop) {
        return ShopUnlockSprite;
    }
    return std::nullopt;
}

ArtLibrary ArtLibrary::Read(const engine::DataReader& reader) {
    return {.CashRewardSprite = reader.String("CashRewardSprite"),
            .PremiumRewardSprite = reader.String("PremiumRewardSprite"),
            .SkiptitRewardSprite = reader.String("SkiptitRewardSprite"),
            .BoosterRewardSprite = reader.String("BoosterRewardSprite"),
            .ShopUnlockSprite = reader.String("ShopUnlockSprite")};
}

}  // namespace farmshop
