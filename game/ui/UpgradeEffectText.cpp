/*
 * Turns an upgrade type into its effect line, with the step taken from the balance except for the
 * worker line, which is fixed.
 */
#include "game/ui/UpgradeEffectText.h"

#include <cmath>

#include <fmt/format.h>

#include "game/economy/Balance.h"

namespace farmshop {

std::string UpgradeEffectText(StatIncreaseType type, const Balance& balance) {
    switch (type) {
        case StatIncreaseType::MoveSpeed:
            // The g format drops trailing zeros: a step of 2.0 reads "+2 speed".
            return fmt::format("+{:g} speed", balance.PlayerSpeedIncremental);
        case StatIncreaseType::CarryCapacity:
            return fmt::format("+{} carry", balance.PlayerCapacityIncremental);
        case StatIncreaseType::EarningMultiplyer:
            // Rounded: 0.1 as a float is a hair above a tenth and would print as 10.000000149%.
            return fmt::format("+{}% earnings",
                               std::lround(balance.PlayerEarningIncremental * 100));
        case StatIncreaseType::HiredMoveSpeed:
            return fmt::format("+{:g} staff speed", balance.HiresSpeedIncremental);
        case StatIncreaseType::HiredCapacity:
            return fmt::format("+{} staff carry", balance.HiresCapacityIncremental);
        case StatIncreaseType::HiredAmount:
            return "+1 worker";
    }
    // Reached only by a value outside the cases above, which gives an empty line.
    return {};
}

}  // namespace farmshop
