#pragma once
// The task banner under the XP bar: once the mission board opens it follows the board's first
// shown mission, with its text and progress, or a "Claim" badge once it is done. A tap claims a
// finished mission's reward, or has the camera show where an unfinished one is done.
//
//   UITasksMidScreen::Create(hudRoot, board);   // by the screen builder, after the player HUD
//
// Hidden without a mission to follow. The component stays on an active object and hides its
// view, so it hears the board from the first frame.
#include "engine/core/Component.h"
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

class UITasksMidScreen : public engine::Component {
public:
    struct Settings {
        engine::Ref<MissionBoard> board;
        engine::Ref<engine::GameObject> view;
        engine::Ref<engine::Button> button;
        engine::Ref<engine::GameObject> inProgressMenu;
        engine::Ref<engine::GameObject> claimMenu;
        engine::Ref<engine::GameObject> pointer;
        engine::Ref<engine::Label> description;
        engine::Ref<engine::Label> progress;
        engine::Ref<engine::Slider> progressBar;
    };

    static UITasksMidScreen& Create(engine::RectTransform& hudRoot,
                                    engine::Ref<MissionBoard> board);

    void UpdateNotification();
    void OnButtonClicked();

    Mission* CurrentMission() const { return _currentMission; }
    const Settings& Widgets() const { return _settings; }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    // Follows the board's first shown mission, or none.
    void Follow();
    void Listen(bool listen);
    void OnInitializationCompleted() { Follow(); }
    void OnBoardChanged(MissionBoard& /*board*/) { Follow(); }
    void OnMissionChanged(Mission& /*mission*/) { UpdateNotification(); }

    Settings _settings;
    Mission* _currentMission = nullptr;  // owned by the board
};

}  // namespace farmshop
