#pragma once
// A counted goal with a currency reward ("Sell 10 Wheat"). Concrete mission kinds derive from
// it, call AddProgress from their own triggers and say where help points (GoToHelpPosition).
//
//   mission.Init(savedProgress, Currencies{.Cash = 50, .XP = 10}, 10);
//   if (!mission.MissionProgress().RewardObtained) {
//       if (mission.Completed()) mission.ClaimRewards(); else target = mission.GoToHelp();
//   }
//   data.Set("Mission_0", mission.MissionProgress());            // the owner saves the record
//
// The second word of Text names the product; GoToHelp prefers the position of the stall that
// sells it, a scene object tagged "Stall" named like "Stall (Wheat)". ClaimRewards pays whatever
// the state: callers check RewardObtained and Completed first.
#include <optional>
#include <string>

#include <glm/glm.hpp>

#include "engine/core/Event.h"
#include "engine/core/World.h"
#include "game/economy/Currencies.h"
#include "game/economy/MissionProgress.h"
#include "game/economy/PlayerStats.h"

namespace farmshop {

class Mission {
public:
    Mission(PlayerStats& stats, const engine::World& world);
    virtual ~Mission() = default;
    Mission(const Mission&) = delete;
    Mission& operator=(const Mission&) = delete;

    int RequiredAmount = 0;
    std::string Text;

    // The type is named in full inside the class: the accessor shares its name.
    const farmshop::MissionProgress& MissionProgress() const { return _missionProgress; }
    farmshop::MissionProgress& MissionProgress() { return _missionProgress; }
    const Currencies& Reward() const { return _reward; }
    bool Activated() const { return _activated; }
    bool Completed() const { return _missionProgress.FulfilledAmount >= RequiredAmount; }
    bool RewardPending() const { return Completed() && !_missionProgress.RewardObtained; }

    // Where help points when no stall of the product is found.
    virtual std::optional<glm::vec3> GoToHelpPosition() const = 0;
    virtual void Activate();
    virtual void Deactivate();

    // Keeps the current RequiredAmount when `requiredAmount` is 0 or less.
    void Init(farmshop::MissionProgress missionProgress, Currencies reward, int requiredAmount);
    void ClaimRewards();
    std::optional<glm::vec3> GoToHelp() const;

    engine::Event<Mission&> ProgressionChangedEvent;
    engine::Event<Mission&> CompletedEvent;
    engine::Event<Mission&> ActivatedEvent;
    engine::Event<Mission&> DeactivatedEvent;
    engine::Event<Mission&> RewardClaimedEvent;

protected:
    // Counts up to RequiredAmount; at the required amount every positive progress announces the
    // completion again.
    void AddProgress(int progress);

private:
    PlayerStats& _stats;
    const engine::World& _world;
    farmshop::MissionProgress _missionProgress;
    Currencies _reward;
    bool _activated = false;
};

}  // namespace farmshop
