/*
 * Lays out the tasks popup and fills it with rows for the missions the board shows. Template
 * builds the widgets and hands their references to Configure; each open then rebuilds the rows
 * through RefreshMissions, which also repaints the totals. Rows report taps through events: a
 * claim repaints the totals in place, while a request for help closes the popup. The row
 * subscriptions made in RefreshMissions are undone in RemoveRows, which runs before each rebuild
 * and on closing.
 */
#include "game/ui/MissionsPopup.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/economy/Mission.h"
#include "game/presentation/CueTint.h"
#include "game/ui/MissionSteps.h"
#include "game/ui/MissionsPopupMission.h"
#include "game/ui/PopupWidgets.h"
#include "game/world/MissionBoard.h"

namespace farmshop {
namespace {

constexpr glm::vec2 kPanelSize{960.0f, 1240.0f};

}  // namespace

engine::Prefab MissionsPopup::Template(engine::Ref<MissionBoard> board) {
    // The board reference is captured by value, because the builder can run after this function
    // has returned.
    return engine::Prefab("MissionsPopup", [board](engine::GameObject& root) {
        const PopupFrame frame = AddPopupFrame(root, "Tasks", kPanelSize);
        Settings settings{.popup = frame.PopupSettings(), .board = board};
        engine::RectTransform& summary = AddElement(*frame.content, "Summary", {880.0f, 90.0f});
        // The bar has a fixed three segments, while the number of rows comes from the board.
        settings.missionsStepsBar = MissionSteps::Add(summary, 3, {600.0f, 40.0f}, {-140.0f, 0.0f});
        settings.tasksFinishedText =
            AddLabel(summary, "TasksFinished", "0/0", {220.0f, 80.0f}, {330.0f, 0.0f});
        engine::RectTransform& list = AddElement(*frame.content, "Missions", {880.0f, 720.0f});
        auto& column = list.GetGameObject().AddComponent<engine::VerticalLayoutGroup>();
        column.SetSpacing(30.0f);
        column.SetChildAlignment(engine::TextAnchor::UpperCenter);
        settings.missionParent = list;
        settings.newTasksInText = AddLabel(*frame.content, "NewTasksIn",
                                           "Claim a task to get the next one", {880.0f, 60.0f});
        settings.newTasksInText->SetFontSize(38.0f);
        engine::Button& done = AddButton(*frame.content, "DoneButton", "rounded", {320.0f, 120.0f});
        CueTint::Add(*done.GetGameObject().GetComponent<engine::Image>(), Cue::Ready);
        AddLabel(*done.GetGameObject().GetComponent<engine::RectTransform>(), "Caption", "Done",
                 {320.0f, 120.0f});
        settings.fullCompletionClaimButton = done;
        root.AddComponent<MissionsPopup>().Configure(std::move(settings));
    });
}

void MissionsPopup::Configure(Settings settings) {
    _settings = std::move(settings);
    // Reads the stored copy, since the parameter has been moved from by now.
    ConfigurePopup(_settings.popup);
}

// This subscription lasts across openings and closings until OnDestroy, unlike those of the rows,
// which come and go with them.
void MissionsPopup::Init() {
    Popup::Init();
    if (engine::Button* button = _settings.fullCompletionClaimButton.Get()) {
        button->ClickEvent.Subscribe(this, &MissionsPopup::OnFullCompletionClaimClicked);
    }
}

void MissionsPopup::OnOpen() {
    Popup::OnOpen();
    RefreshMissions();
}

void MissionsPopup::RefreshMissions() {
    // Old rows go first, so a call while the popup is open replaces the list instead of adding to
    // it.
    RemoveRows();
    MissionBoard* board = _settings.board.Get();
    engine::RectTransform* parent = _settings.missionParent.Get();
    if (board != nullptr && parent != nullptr) {
        for (Mission* mission : board->Shown()) {
            MissionsPopupMission& row = MissionsPopupMission::Add(*parent, _settings.board);
            row.Init(*mission);
            row.ClaimRewardClickedEvent.Subscribe(this, &MissionsPopup::OnClaimRewardClicked);
            row.GoToHelpClickedEvent.Subscribe(this, &MissionsPopup::OnGoToHelpClicked);
            _missions.emplace_back(row);
        }
    }
    // Runs even when there is no board or parent: without a board there are no rows, so the bar
    // empties and the label reads 0/0.
    UpdateDailyMissionsFullCompletion();
}

// The bar and the label count different things: the bar takes completed missions among the rows,
// the label claimed missions out of all on the board. With 2 of 3 rows completed and 5 of 12
// missions claimed, the bar fills 2 segments and the label reads 5/12.
void MissionsPopup::UpdateDailyMissionsFullCompletion() {
    int done = 0;
    for (const engine::Ref<MissionsPopupMission>& row : _missions) {
        const Mission* mission = row.Get() != nullptr ? row->GetMission() : nullptr;
        done += mission != nullptr && mission->Completed() ? 1 : 0;
    }
    if (MissionSteps* steps = _settings.missionsStepsBar.Get()) {
        steps->UpdateBar(done);
    }
    const MissionBoard* board = _settings.board.Get();
    if (engine::Label* label = _settings.tasksFinishedText.Get()) {
        label->SetText(board != nullptr
                           ? fmt::format("{}/{}", board->ClaimedCount(), board->Missions().size())
                           : "0/0");
    }
}

// Pays nothing itself, since rewards are claimed row by row.
void MissionsPopup::OnFullCompletionClaimClicked() {
    TryClose();
}

// The row has claimed its reward and repainted its button before raising this event, so only the
// totals are left to update.
void MissionsPopup::OnClaimRewardClicked(MissionsPopupMission& /*row*/) {
    UpdateDailyMissionsFullCompletion();
}

void MissionsPopup::OnGoToHelpClicked(MissionsPopupMission& /*row*/) {
    TryClose();
}

void MissionsPopup::Closed() {
    Popup::Closed();
    RemoveRows();
}

// Each row loses its subscriptions before its object is destroyed. Clearing the list at the end
// makes a second call harmless.
void MissionsPopup::RemoveRows() {
    for (const engine::Ref<MissionsPopupMission>& ref : _missions) {
        if (MissionsPopupMission* row = ref.Get()) {
            row->ClaimRewardClickedEvent.Unsubscribe(this, &MissionsPopup::OnClaimRewardClicked);
            row->GoToHelpClickedEvent.Unsubscribe(this, &MissionsPopup::OnGoToHelpClicked);
            GetWorld().Destroy(row->GetGameObject());
        }
    }
    _missions.clear();
}

void MissionsPopup::OnDestroy() {
    if (engine::Button* button = _settings.fullCompletionClaimButton.Get()) {
        button->ClickEvent.Unsubscribe(this, &MissionsPopup::OnFullCompletionClaimClicked);
    }
    Popup::OnDestroy();
}

}  // namespace farmshop
