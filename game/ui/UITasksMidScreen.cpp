/*
 * Shows the mission the board follows as a banner in the HUD, with either its progress or a claim
 * caption, and turns a tap into a claim or a request for help. Start subscribes to the session and
 * the board, then calls Follow, which moves the mission listeners from the old mission to the new
 * one and redraws. The followed mission is held by a bare pointer to something the board owns, so
 * Listen checks the board before it touches the mission.
 */
#include "game/ui/UITasksMidScreen.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "game/economy/Mission.h"
#include "game/presentation/CueTint.h"
#include "game/session/Session.h"
#include "game/ui/PopupWidgets.h"
#include "game/world/MissionBoard.h"

namespace farmshop {
namespace {

constexpr glm::vec2 kSize{640.0f, 130.0f};
constexpr glm::vec4 kTextColor{1.0f, 1.0f, 1.0f, 1.0f};

// Accepts null, so callers can pass a Ref's result directly and a widget that is gone is skipped.
void SetShown(engine::GameObject* object, bool shown) {
    if (object != nullptr) {
        object->SetActive(shown);
    }
}

engine::Slider& AddProgressBar(engine::RectTransform& parent) {
    engine::Image& track =
        AddImage(parent, "ProgressBar", "rounded", {360.0f, 30.0f}, {-90.0f, -28.0f});
    track.SetColor({0.0f, 0.0f, 0.0f, 0.35f});
    track.SetRaycastTarget(false);
    auto& rect = *track.GetGameObject().GetComponent<engine::RectTransform>();
    // Created without a size, because StretchOverParent fits it to the track and the slider then
    // drives this rect.
    engine::Image& fill = AddImage(rect, "Fill", "rounded", {});
    fill.SetColor({0.45f, 0.8f, 0.3f, 1.0f});
    fill.SetRaycastTarget(false);
    auto& fillRect = *fill.GetGameObject().GetComponent<engine::RectTransform>();
    StretchOverParent(fillRect);
    auto& slider = track.GetGameObject().AddComponent<engine::Slider>();
    slider.SetFillRect(&fillRect);
    return slider;
}

}  // namespace

UITasksMidScreen& UITasksMidScreen::Create(engine::RectTransform& hudRoot,
                                           engine::Ref<MissionBoard> board) {
    engine::RectTransform& root =
        engine::RectTransform::CreateObject(hudRoot.GetWorld(), "TaskBanner", &hudRoot);
    // Anchored by its top centre: the banner stays in the middle at any screen width, its top edge
    // 230 below the top.
    root.SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    root.SetPivot({0.5f, 1.0f});
    root.SetAnchoredPosition({0.0f, -230.0f});
    root.SetSizeDelta(kSize);
    Settings settings{.board = board};
    engine::Button& button = AddButton(root, "View", "ui/hud/pill", kSize);
    auto& view = *button.GetGameObject().GetComponent<engine::RectTransform>();
    // The view is the button's own object, so hiding the banner also takes away the tap. The
    // component goes on the root, which stays active.
    settings.view = button.GetGameObject();
    settings.button = button;
    AddImage(view, "Icon", "tasks", {90.0f, 90.0f}, {-260.0f, 0.0f}).SetRaycastTarget(false);
    engine::Label& description = AddLabel(view, "Description", "", {480.0f, 56.0f}, {10.0f, 30.0f});
    description.SetFontSize(38.0f);
    description.SetColor(kTextColor);
    settings.description = description;

    engine::RectTransform& inProgress = AddElement(view, "InProgress", kSize);
    settings.inProgressMenu = inProgress.GetGameObject();
    settings.progressBar = AddProgressBar(inProgress);
    // Centred at 175 and 150 wide, the count spans 100 to 250. The bar is 360 wide around -90 and
    // ends at 90, which leaves a gap of 10.
    engine::Label& progress =
        AddLabel(inProgress, "Progress", "", {150.0f, 50.0f}, {175.0f, -28.0f});
    progress.SetFontSize(36.0f);
    progress.SetColor(kTextColor);
    progress.SetShadowColor(kTextShadow);
    settings.progress = progress;

    // Has the same centre as the progress bar, whose place it takes once the mission is completed.
    engine::Image& claim = AddImage(view, "Claim", "rounded", {220.0f, 56.0f}, {-90.0f, -28.0f});
    CueTint::Add(claim, Cue::Ready);
    claim.SetRaycastTarget(false);
    AddLabel(*claim.GetGameObject().GetComponent<engine::RectTransform>(), "Caption", "Claim!",
             {220.0f, 56.0f})
        .SetFontSize(40.0f);
    settings.claimMenu = claim.GetGameObject();
    // Spans 215 to 285 and so overlaps the count. That works because UpdateNotification shows the
    // pointer only when the progress group is hidden.
    engine::Image& pointer = AddImage(view, "Pointer", "arrow", {70.0f, 70.0f}, {250.0f, 0.0f});
    pointer.SetRaycastTarget(false);
    settings.pointer = pointer.GetGameObject();

    button.GetGameObject().SetActive(false);
    auto& component = root.GetGameObject().AddComponent<UITasksMidScreen>();
    component._settings = std::move(settings);
    return component;
}

void UITasksMidScreen::Start() {
    if (engine::Button* button = _settings.button.Get()) {
        button->ClickEvent.Subscribe(this, &UITasksMidScreen::OnButtonClicked);
    }
    if (Session* session = Session::Of(*this)) {
        session->InitializationCompletedEvent.Subscribe(
            this, &UITasksMidScreen::OnInitializationCompleted);
    }
    if (MissionBoard* board = _settings.board.Get()) {
        board->UnlockedEvent.Subscribe(this, &UITasksMidScreen::OnBoardChanged);
        board->ShownChangedEvent.Subscribe(this, &UITasksMidScreen::OnBoardChanged);
    }
    // Takes up a mission the board was already following before the subscriptions were made.
    Follow();
}

void UITasksMidScreen::OnDestroy() {
    if (engine::Button* button = _settings.button.Get()) {
        button->ClickEvent.Unsubscribe(this, &UITasksMidScreen::OnButtonClicked);
    }
    if (Session* session = Session::Of(*this)) {
        session->InitializationCompletedEvent.Unsubscribe(
            this, &UITasksMidScreen::OnInitializationCompleted);
    }
    if (MissionBoard* board = _settings.board.Get()) {
        board->UnlockedEvent.Unsubscribe(this, &UITasksMidScreen::OnBoardChanged);
        board->ShownChangedEvent.Unsubscribe(this, &UITasksMidScreen::OnBoardChanged);
    }
    // The mission's listeners are separate from the board's and have to be removed as well, or the
    // mission would go on calling a destroyed component.
    Listen(false);
}

void UITasksMidScreen::Follow() {
    // The old mission must be released before the pointer is overwritten, since afterwards nothing
    // here could reach it to unsubscribe. If the board still follows the same mission, removing
    // and adding again leaves one subscription and not two.
    Listen(false);
    const MissionBoard* board = _settings.board.Get();
    _currentMission = board != nullptr ? board->Followed() : nullptr;
    Listen(true);
    UpdateNotification();
}

void UITasksMidScreen::Listen(bool listen) {
    // The board owns the missions: once it is gone, so are they.
    if (_currentMission == nullptr || _settings.board.Get() == nullptr) {
        return;
    }
    if (listen) {
        // Both events go to the same handler, so the subscribe and unsubscribe branches must name
        // the same pairs.
        _currentMission->ProgressionChangedEvent.Subscribe(this,
                                                           &UITasksMidScreen::OnMissionChanged);
        _currentMission->CompletedEvent.Subscribe(this, &UITasksMidScreen::OnMissionChanged);
    } else {
        _currentMission->ProgressionChangedEvent.Unsubscribe(this,
                                                             &UITasksMidScreen::OnMissionChanged);
        _currentMission->CompletedEvent.Unsubscribe(this, &UITasksMidScreen::OnMissionChanged);
    }
}

void UITasksMidScreen::UpdateNotification() {
    const Mission* mission = _currentMission;
    // With no mission the whole banner is hidden and its old texts are left alone; they are
    // rewritten when a mission comes.
    SetShown(_settings.view.Get(), mission != nullptr);
    if (mission == nullptr) {
        return;
    }
    const bool completed = mission->Completed();
    // The progress group and the claim group exclude each other, as both depend on this one flag.
    SetShown(_settings.inProgressMenu.Get(), !completed);
    SetShown(_settings.claimMenu.Get(), completed);
    SetShown(_settings.pointer.Get(), completed);
    const int done = mission->MissionProgress().FulfilledAmount;
    if (engine::Label* label = _settings.description.Get()) {
        label->SetText(mission->Text);
    }
    if (engine::Label* label = _settings.progress.Get()) {
        label->SetText(fmt::format("{}/{}", done, mission->RequiredAmount));
    }
    if (engine::Slider* bar = _settings.progressBar.Get()) {
        // The maximum goes first so that the value is set against this mission's range. For 12 of
        // 20 after a mission that needed 5, the other order would set 12 while the maximum was
        // still 5.
        bar->SetMaxValue(static_cast<float>(mission->RequiredAmount));
        bar->SetValue(static_cast<float>(done));
    }
}

void UITasksMidScreen::OnButtonClicked() {
    Mission* mission = _currentMission;
    // A mission whose reward was already obtained ignores the tap, so a further tap on the banner
    // does not claim again.
    if (mission == nullptr || mission->MissionProgress().RewardObtained) {
        return;
    }
    // The same tap has two meanings: a completed mission pays out, an unfinished one asks the
    // board to show help for it.
    if (mission->Completed()) {
        mission->ClaimRewards();
    } else if (MissionBoard* board = _settings.board.Get()) {
        board->ShowHelp(*mission);
    }
}

}  // namespace farmshop
