#pragma once

namespace farmshop {

// The six upgrade lines of the upgrade and hiring desks. The values are saved (tutorial steps
// hold them as integers), so the order is fixed.
enum class StatIncreaseType {
    MoveSpeed = 0,
    CarryCapacity = 1,
    EarningMultiplyer = 2,
    HiredMoveSpeed = 3,
    HiredCapacity = 4,
    HiredAmount = 5,
};

}  // namespace farmshop
