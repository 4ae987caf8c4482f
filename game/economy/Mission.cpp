/*
 * Counts progress towards a required amount, pays the reward and works out where help should
 * point. Init restores the saved state silently; after that AddProgress moves the count and
 * announces it, and ClaimRewards pays through the shared PlayerStats. Each state change is stored
 * before its own event is raised, so handlers see the new state. GoToHelp takes a product from the
 * mission's text and matches it with the names of the stalls in the world.
 */
#include "game/economy/Mission.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TextCase.h"
#include "engine/core/Transform.h"

namespace farmshop {
namespace {

constexpr std::array<std::string_view, 8> ProductNames{"Wheat",    "Bread",   "Corn", "Eggs",
                                                       "Pumpkins", "Pumpkin", "Hay",  "Milk"};

// Below this squared length a position counts as the zero vector, i.e. no stall found.
constexpr float ZeroSquaredLength = 9.9999994e-11f;

bool IsProductName(std::string_view word) {
    return std::ranges::any_of(ProductNames, [word](std::string_view name) {
        return engine::EqualsIgnoringCase(word, name);
    });
}

// The second piece of `text` split at every space; consecutive spaces make empty pieces.
std::string_view SecondWord(std::string_view text) {
    const std::size_t first = text.find(' ');
    if (first == std::string_view::npos) {
        return {};
    }
    const std::string_view rest = text.substr(first + 1);
    return rest.substr(0, rest.find(' '));
}

std::string_view Trimmed(std::string_view text) {
    // The unsigned char parameter matters: std::isspace is undefined for negative values, which a
    // plain char can give for non-ASCII bytes.
    auto isSpace = [](unsigned char c) { return std::isspace(c) != 0; };
    while (!text.empty() && isSpace(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && isSpace(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// Whether the stall's name holds the product between its first "(" and first ")".
bool StallSells(std::string_view stallName, std::string_view product) {
    const std::size_t open = stallName.find('(');
    const std::size_t close = stallName.find(')');
    if (open == std::string_view::npos || close == std::string_view::npos) {
        return false;
    }
    // Checked first because close - open - 1 would wrap to a huge length here.
    if (close < open) {
        engine::Log::Warning("Stall '{}' has ')' before '('; name stalls like \"Stall (Wheat)\"",
                             stallName);
        return false;
    }
    // For "Stall ( Wheat )", open is 6 and close 14, so 7 characters are cut out and trimmed to
    // "Wheat".
    return Trimmed(stallName.substr(open + 1, close - open - 1)) == product;
}

glm::vec3 StallPosition(const engine::World& world, std::string_view product) {
    for (const engine::GameObject* stall : world.FindGameObjectsWithTag("Stall")) {
        if (StallSells(stall->Name(), product)) {
            return stall->GetTransform().Position();
        }
    }
    return glm::vec3(0.0f);
}

}  // namespace

Mission::Mission(PlayerStats& stats, const engine::World& world) : _stats(stats), _world(world) {}

void Mission::Activate() {
    _activated = true;
    ActivatedEvent.Raise(*this);
}

void Mission::Deactivate() {
    _activated = false;
    DeactivatedEvent.Raise(*this);
}

void Mission::Init(farmshop::MissionProgress missionProgress, Currencies reward,
                   int requiredAmount) {
    _missionProgress = missionProgress;
    _reward = reward;
    if (requiredAmount > 0) {
        RequiredAmount = requiredAmount;
    }
}

void Mission::AddProgress(int progress) {
    if (progress <= 0) {
        return;
    }
    // Added in 64 bits so a large progress cannot overflow before the cap: 8 done plus 5 with 10
    // required gives 10.
    const std::int64_t sum = std::int64_t{_missionProgress.FulfilledAmount} + progress;
    _missionProgress.FulfilledAmount =
        static_cast<int>(std::min<std::int64_t>(sum, RequiredAmount));
    ProgressionChangedEvent.Raise(*this);
    if (_missionProgress.FulfilledAmount == RequiredAmount) {
        CompletedEvent.Raise(*this);
    }
}

void Mission::ClaimRewards() {
    // Any currency events fire inside this call, before RewardObtained is set; RewardClaimedEvent
    // comes after it.
    _stats.AddCurrencies(_reward);
    _missionProgress.RewardObtained = true;
    RewardClaimedEvent.Raise(*this);
}

std::optional<glm::vec3> Mission::GoToHelp() const {
    std::optional<glm::vec3> position = GoToHelpPosition();
    const std::string_view product = SecondWord(Text);
    if (product.empty() || !IsProductName(product)) {
        return position;
    }
    const glm::vec3 stall = StallPosition(_world, product);
    // The zero vector means no stall, so a stall must stand at least about 0.00001 units from the
    // origin to replace the fallback.
    if (glm::dot(stall, stall) >= ZeroSquaredLength) {
        position = stall;
    }
    return position;
}

}  // namespace farmshop
