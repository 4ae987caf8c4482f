#pragma once
// The one-line effect an upgrade row promises for its next level ("+0.4 speed", "+1 carry",
// "+10% earnings"), read from the balance's steps so the row says what buying really gives.
#include <string>

#include "game/economy/StatIncreaseType.h"

namespace farmshop {

struct Balance;

std::string UpgradeEffectText(StatIncreaseType type, const Balance& balance);

}  // namespace farmshop
