#pragma once
// The HUD's tasks button, below the cash pill: hidden until the mission board opens, then opens
// the tasks popup (MissionsPopup). Its pulsing notification shows while a shown mission's reward
// waits to be claimed.
//
//   UITaskButton::Create(hudRoot, board);     // by the screen builder, after the player HUD
//
// The component stays on an active object and hides its view, so it hears the board from the
// first frame.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class Button;
class GameObject;
class RectTransform;
}  // namespace engine

namespace farmshop {

class Mission;
class MissionBoard;

class UITaskButton : public engine::Component {
public:
    struct Settings {
        engine::Ref<MissionBoard> board;
        engine::Ref<engine::GameObject> view;
        engine::Ref<engine::Button> button;
        engine::Ref<engine::GameObject> notificationContainer;
    };

    static UITaskButton& Create(engine::RectTransform& hudRoot, engine::Ref<MissionBoard> board);

    void UpdateNotification();
    void OnButtonClicked();

    const Settings& Widgets() const { return _settings; }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void OnInitializationCompleted() { UpdateNotification(); }
    void OnMissionBoardUnlocked(MissionBoard& board);
    void OnBoardChanged(MissionBoard& /*board*/) { UpdateNotification(); }
    void OnCompleted(Mission& /*mission*/) { UpdateNotification(); }

    Settings _settings;
};

}  // namespace farmshop
