#pragma once
#include <array>
#include <cstdint>
#include <string_view>

namespace farmshop {

// The kinds of tutorial step: each completes on its own game event (see TutorialController).
// The values are the order of the names in data/tutorial.json's "StepType".
enum class StepType : std::int32_t {
    cash = 0,
    shop = 1,
    build = 2,
    pickup = 3,
    drop = 4,
    hire = 5,
    upgrade = 6,
    sell = 7,
};

inline constexpr std::array<std::string_view, 8> StepTypeNames = {
    "cash", "shop", "build", "pickup", "drop", "hire", "upgrade", "sell"};

}  // namespace farmshop
