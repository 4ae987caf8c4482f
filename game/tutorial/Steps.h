#pragma once
#include <cstdint>
#include <string>

#include "game/tutorial/StepType.h"

namespace farmshop {

class ItemData;

// One tutorial step as the designer wrote it. Which fields count depends on the step type:
// buildID names the target of shop, build, pickup and drop steps; itemNeeded the item of pickup
// and drop steps; value the cash a cash step waits for; upgradeType (a StatIncreaseType) the
// line a hire or upgrade step waits for.
struct Steps {
    StepType stepType = StepType::cash;
    std::string description;
    std::string buildID;
    const ItemData* itemNeeded = nullptr;  // a record of the economy's Items
    std::int32_t value = 0;
    std::int32_t upgradeType = 0;
};

}  // namespace farmshop
