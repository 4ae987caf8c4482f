/*
 * Builds one mission row and keeps it in step with its mission. Add creates the widgets; Init then
 * binds a mission, fills in the texts that stay fixed and subscribes to the mission's events.
 * After that, progress events update the count and bar, and completion changes the button's state.
 * A tap either claims the reward or asks the board to show help, and the row raises its own event
 * only after that work. Until Init has run, the row has no mission and ignores taps.
 */
#include "game/ui/MissionsPopupMission.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "game/economy/Mission.h"
#include "game/presentation/CueTint.h"
#include "game/session/AccessibilityOptions.h"
#include "game/ui/PopupWidgets.h"
#include "game/world/MissionBoard.h"

namespace farmshop {
namespace {

constexpr glm::vec2 kRowSize{880.0f, 220.0f};
constexpr glm::vec2 kButtonSize{220.0f, 120.0f};
constexpr glm::vec2 kBarSize{440.0f, 36.0f};
constexpr glm::vec4 kTextColor{0.2f, 0.2f, 0.25f, 1.0f};
constexpr glm::vec4 kClaimedColor{0.6f, 0.63f, 0.68f, 1.0f};

// Accepts null, so callers can pass the result of a reference's Get() unchecked.
void SetShown(engine::GameObject* object, bool shown) {
    if (object != nullptr) {
        object->SetActive(shown);
    }
}

// The track's object also carries the slider, and the fill is stretched over the track before it
// becomes the slider's fill rect. Neither image is a raycast target, so the bar only displays
// progress.
engine::Slider& AddProgressBar(engine::RectTransform& row, glm::vec2 position) {
    engine::Image& track = AddImage(row, "ProgressBar", "rounded", kBarSize, position);
    track.SetColor({0.1f, 0.15f, 0.2f, 0.35f});
    track.SetRaycastTarget(false);
    auto& rect = *track.GetGameObject().GetComponent<engine::RectTransform>();
    engine::Image& fill = AddImage(rect, "Fill", "rounded", {});
    CueTint::Add(fill, Cue::Ready);
    fill.SetRaycastTarget(false);
    auto& fillRect = *fill.GetGameObject().GetComponent<engine::RectTransform>();
    StretchOverParent(fillRect);
    auto& slider = track.GetGameObject().AddComponent<engine::Slider>();
    slider.SetFillRect(&fillRect);
    return slider;
}

// An icon and its amount, side by side.
engine::Label& AddReward(engine::RectTransform& row, const std::string& sprite,
                         glm::vec2 position) {
    engine::Image& icon = AddImage(row, sprite + " Icon", sprite, {56.0f, 56.0f}, position);
    icon.SetRaycastTarget(false);
    // The icon is 56 wide and the label 110, so centres 85 apart leave 85 - 28 - 55 = 2 between
    // them.
    engine::Label& amount =
        AddLabel(row, sprite + " Reward", "0", {110.0f, 60.0f}, position + glm::vec2(85.0f, 0.0f));
    amount.SetAlignment(engine::TextAnchor::MiddleLeft);
    amount.SetFontSize(40.0f);
    amount.SetColor(kTextColor);
    return amount;
}

// What the button shows in one state: a caption, or an icon.
engine::GameObject& AddState(engine::RectTransform& button, std::string name, std::string text,
                             std::string sprite) {
    engine::RectTransform& state = AddElement(button, std::move(name), kButtonSize);
    if (!sprite.empty()) {
        // The icon lies over the button, so it gives up raycasts to leave the taps to the button.
        AddImage(state, "Icon", std::move(sprite), {80.0f, 80.0f}).SetRaycastTarget(false);
    } else {
        AddLabel(state, "Caption", std::move(text), kButtonSize).SetFontSize(48.0f);
    }
    return state.GetGameObject();
}

}  // namespace

MissionsPopupMission& MissionsPopupMission::Add(engine::RectTransform& parent,
                                                engine::Ref<MissionBoard> board) {
    engine::RectTransform& row = AddElement(parent, "Mission", kRowSize);
    engine::Image& background = AddImage(row, "Background", "rounded", kRowSize);
    background.SetColor({1.0f, 0.97f, 0.9f, 1.0f});
    background.SetRaycastTarget(false);
    Settings settings{.board = board};
    engine::Label& description =
        AddLabel(row, "Description", "", {560.0f, 70.0f}, {-130.0f, 60.0f});
    description.SetAlignment(engine::TextAnchor::MiddleLeft);
    description.SetColor(kTextColor);
    settings.descriptionText = description;
    settings.progressSlider = AddProgressBar(row, {-190.0f, -5.0f});
    engine::Label& progress = AddLabel(row, "Progress", "", {150.0f, 50.0f}, {100.0f, -5.0f});
    progress.SetFontSize(36.0f);
    progress.SetColor(kTextColor);
    settings.progressText = progress;
    settings.cashRewardValue = AddReward(row, "cash", {-380.0f, -65.0f});
    settings.premiumRewardValue = AddReward(row, "premium", {-190.0f, -65.0f});
    settings.xpRewardValue = AddReward(row, "xp", {0.0f, -65.0f});

    engine::Button& button = AddButton(row, "Button", "rounded", kButtonSize, {310.0f, 0.0f});
    auto& buttonRect = *button.GetGameObject().GetComponent<engine::RectTransform>();
    settings.button = button;
    // The three states share the button's area and all exist from the start; UpdateContainers
    // switches them on and off.
    settings.inProgressContainer = AddState(buttonRect, "InProgress", "Go", "");
    settings.completedContainer = AddState(buttonRect, "Completed", "Claim", "");
    settings.rewardClaimedContainer = AddState(buttonRect, "Claimed", "", "check");

    auto& component = row.GetGameObject().AddComponent<MissionsPopupMission>();
    component._settings = std::move(settings);
    // Needs the component as its target, so it comes after AddComponent. OnDestroy undoes it.
    button.ClickEvent.Subscribe(&component, &MissionsPopupMission::OnClicked);
    return component;
}

void MissionsPopupMission::Init(Mission& mission) {
    // Runs while _mission still points to the previous mission, so a row given a new one first
    // drops its old subscriptions. On the first call _mission is null and this does nothing.
    Listen(false);
    _mission = &mission;
    if (engine::Label* label = _settings.descriptionText.Get()) {
        label->SetText(mission.Text);
    }
    if (engine::Label* label = _settings.cashRewardValue.Get()) {
        label->SetText(std::to_string(mission.Reward().Cash));
    }
    if (engine::Label* label = _settings.premiumRewardValue.Get()) {
        label->SetText(std::to_string(mission.Reward().PremiumCurrency));
    }
    if (engine::Label* label = _settings.xpRewardValue.Get()) {
        label->SetText(std::to_string(mission.Reward().XP));
    }
    Listen(true);
    // Events report only later changes, so the present state is drawn once by hand: the button
    // here, then the count and bar by calling the progress handler directly.
    UpdateContainers();
    OnProgressionChanged(mission);
}

void MissionsPopupMission::Listen(bool listen) {
    // The board owns the missions, so _mission is followed only while the board reference still
    // resolves. Once the board is gone, even unsubscribing would touch a mission that may no
    // longer exist.
    if (_mission == nullptr || _settings.board.Get() == nullptr) {
        return;
    }
    if (listen) {
        _mission->ProgressionChangedEvent.Subscribe(this,
                                                    &MissionsPopupMission::OnProgressionChanged);
        _mission->CompletedEvent.Subscribe(this, &MissionsPopupMission::OnCompleted);
    } else {
        _mission->ProgressionChangedEvent.Unsubscribe(this,
                                                      &MissionsPopupMission::OnProgressionChanged);
        _mission->CompletedEvent.Unsubscribe(this, &MissionsPopupMission::OnCompleted);
    }
}

void MissionsPopupMission::UpdateContainers() {
    if (_mission == nullptr) {
        return;
    }
    // An unfinished mission shows "Go", a completed one "Claim", and a claimed one the check.
    // Hiding "Go" depends on completion alone, so a claimed mission must still count as completed.
    const bool completed = _mission->Completed();
    const bool claimed = _mission->MissionProgress().RewardObtained;
    SetShown(_settings.inProgressContainer.Get(), !completed);
    SetShown(_settings.completedContainer.Get(), completed && !claimed);
    SetShown(_settings.rewardClaimedContainer.Get(), claimed);
    if (engine::Button* button = _settings.button.Get()) {
        // An unfinished mission keeps its button active, because a tap on it leads to the help.
        button->SetInteractable(!claimed);
        if (auto* image = button->GetGameObject().GetComponent<engine::Image>()) {
            const AccessibilityOptions& options = AccessibilityOptions::Of(*this);
            // Claimed is tested first, since a claimed mission is normally completed too and would
            // otherwise take the Ready colour. The cue colours are looked up on each call, so a
            // changed option shows at the next update.
            image->SetColor(claimed     ? kClaimedColor
                            : completed ? options.CueColour(Cue::Ready)
                                        : options.CueColour(Cue::Pending));
        }
    }
}

void MissionsPopupMission::OnProgressionChanged(Mission& mission) {
    const int done = mission.MissionProgress().FulfilledAmount;
    if (engine::Label* label = _settings.progressText.Get()) {
        label->SetText(fmt::format("{}/{}", done, mission.RequiredAmount));
    }
    if (engine::Slider* slider = _settings.progressSlider.Get()) {
        // With 3 of 4 done the slider gets 0.75. A required amount of 0 or less shows a full bar,
        // which also avoids dividing by zero.
        slider->SetValue(mission.RequiredAmount > 0
                             ? static_cast<float>(done) / static_cast<float>(mission.RequiredAmount)
                             : 1.0f);
    }
}

// Only the button depends on completion; the count and bar follow the progress event.
void MissionsPopupMission::OnCompleted(Mission& /*mission*/) {
    UpdateContainers();
}

void MissionsPopupMission::OnClicked() {
    // Once RewardObtained is set, a click that still arrives cannot reach ClaimRewards again.
    if (_mission == nullptr || _mission->MissionProgress().RewardObtained) {
        return;
    }
    if (_mission->Completed()) {
        _mission->ClaimRewards();
        if (_mission->Activated()) {
            _mission->Deactivate();
        }
        // Must follow the claim, because it reads RewardObtained to choose the check and disable
        // the button. The event comes last, so a listener that counts claimed missions sees this
        // claim included.
        UpdateContainers();
        ClaimRewardClickedEvent.Raise(*this);
        return;
    }
    if (MissionBoard* board = _settings.board.Get()) {
        board->ShowHelp(*_mission);
    }
    // The popup answers this by closing, which destroys its rows, so the help is requested first
    // and nothing here uses the row afterwards.
    GoToHelpClickedEvent.Raise(*this);
}

// Undoes the click subscription from Add and the mission subscriptions from Init. Missions belong
// to the board and can outlive the row, so a subscription left behind could call a destroyed row.
void MissionsPopupMission::OnDestroy() {
    if (engine::Button* button = _settings.button.Get()) {
        button->ClickEvent.Unsubscribe(this, &MissionsPopupMission::OnClicked);
    }
    Listen(false);
}

}  // namespace farmshop
