#pragma once
// The tasks popup, opened from the HUD's tasks button: a row per mission the board shows, a bar
// of the shown missions done, how many of all missions are claimed, and a "Done" button. A tap
// on a finished row claims its reward; on an unfinished one the popup closes and the camera
// shows where the mission is done.
//
//   popups.RequestPopup(std::make_shared<MissionsPopupRequest>(RequesterOf(button)));
//
// Traps: rows are made at every open and destroyed at every close, so a claimed row keeps its
// place (shown claimed) until the popup opens again with the next mission in it.
#include <memory>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Scene.h"
#include "game/ui/Popup.h"
#include "game/ui/PopupRequest.h"
#include "game/ui/ScreenSection.h"

namespace engine {
class Button;
class Label;
class RectTransform;
}  // namespace engine

namespace farmshop {

class MissionBoard;
class MissionSteps;
class MissionsPopup;
class MissionsPopupMission;

class MissionsPopupRequest : public PopupRequestFor<MissionsPopup> {
public:
    using PopupRequestFor::PopupRequestFor;
};

class MissionsPopup : public PopupFor<MissionsPopupRequest> {
public:
    struct Settings {
        Popup::Settings popup;
        engine::Ref<MissionBoard> board;
        engine::Ref<MissionSteps> missionsStepsBar;
        engine::Ref<engine::RectTransform> missionParent;
        engine::Ref<engine::Button> fullCompletionClaimButton;
        engine::Ref<engine::Label> newTasksInText;
        engine::Ref<engine::Label> tasksFinishedText;
    };

    static engine::Prefab Template(engine::Ref<MissionBoard> board);

    void Configure(Settings settings);
    ScreenSection GetScreenSection() const override { return ScreenSection::FullScreen; }
    void Init() override;

    void RefreshMissions();
    void UpdateDailyMissionsFullCompletion();
    void OnFullCompletionClaimClicked();
    void OnClaimRewardClicked(MissionsPopupMission& row);
    void OnGoToHelpClicked(MissionsPopupMission& row);

    const std::vector<engine::Ref<MissionsPopupMission>>& Rows() const { return _missions; }
    const Settings& Widgets() const { return _settings; }

protected:
    void OnOpen() override;
    void Closed() override;
    void OnDestroy() override;

private:
    void RemoveRows();

    Settings _settings;
    std::vector<engine::Ref<MissionsPopupMission>> _missions;
};

}  // namespace farmshop
