#pragma once
#include <cstddef>

namespace farmshop {

// The six upgrade lines of the upgrade and hiring desks. The values are saved (tutorial steps
// hold them as integers), so the order is fixed; tables of the lines are indexed by them.
enum class StatIncreaseType {
    MoveSpeed = 0,
    CarryCapacity = 1,
    EarningMultiplyer = 2,
    HiredMoveSpeed = 3,
    HiredCapacity = 4,
    HiredAmount = 5,
};

inline constexpr std::size_t StatIncreaseTypeCount = 6;

}  // namespace farmshop
