#pragma once
// One row of the missions popup: the mission's text, its progress bar and count, its reward in
// cash, gems and XP, and a button that says what a tap does: "Go" (the camera shows where the
// mission is done), "Claim" (pays the reward), or a check once claimed, when it takes no taps.
//
//   MissionsPopupMission& row = MissionsPopupMission::Add(parent, board);
//   row.Init(mission);
//   row.ClaimRewardClickedEvent.Subscribe(this, &MissionsPopup::OnClaimRewardClicked);
//
// Traps: the row listens to its mission while the board lives; destroy rows before a mission
// could go (the popup destroys them at every open and close).
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"

namespace engine {
class Button;
class GameObject;
class Label;
class RectTransform;
class Slider;
}  // namespace engine

namespace farmshop {

class Mission;
class MissionBoard;

class MissionsPopupMission : public engine::Component {
public:
    struct Settings {
        engine::Ref<MissionBoard> board;
        engine::Ref<engine::Label> descriptionText;
        engine::Ref<engine::Label> progressText;
        engine::Ref<engine::Slider> progressSlider;
        engine::Ref<engine::Label> cashRewardValue;
        engine::Ref<engine::Label> premiumRewardValue;
        engine::Ref<engine::Label> xpRewardValue;
        engine::Ref<engine::GameObject> inProgressContainer;
        engine::Ref<engine::GameObject> completedContainer;
        engine::Ref<engine::GameObject> rewardClaimedContainer;
        engine::Ref<engine::Button> button;
    };

    // A row under `parent`, not yet showing a mission.
    static MissionsPopupMission& Add(engine::RectTransform& parent,
                                     engine::Ref<MissionBoard> board);

    void Init(Mission& mission);
    void UpdateContainers();
    void OnClicked();

    Mission* GetMission() const { return _mission; }
    const Settings& Widgets() const { return _settings; }

    engine::Event<MissionsPopupMission&> ClaimRewardClickedEvent;
    engine::Event<MissionsPopupMission&> GoToHelpClickedEvent;

protected:
    void OnDestroy() override;

private:
    void OnProgressionChanged(Mission& mission);
    void OnCompleted(Mission& mission);
    void Listen(bool listen);

    Settings _settings;
    Mission* _mission = nullptr;  // owned by the board
};

}  // namespace farmshop
