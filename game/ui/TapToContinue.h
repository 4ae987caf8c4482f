#pragma once
// A "Tap to continue" overlay over the whole screen: a tap anywhere raises Clicked. While it is
// shown the text pulses and the back button is locked, so the back key cannot skip what the
// overlay waits for.
//
//   overlay.Inject(backButton, commands);   // registers "ShowTapToContinue"; or Inject(scope)
//   overlay.Clicked.Subscribe([&] { ... });
//
// The overlay's object starts inactive; its visibility animator activates it. Traps: the lock is
// the service's one SetLocked name, so any other SetLocked(false) releases it too. The command
// shows the overlay until the next tap, which hides it again.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/LifetimeScope.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "game/ui/AndroidBackButtonService.h"
#include "game/ui/VisibilityAnimator.h"
#include "services/core/ICommandHandlers.h"

namespace engine {
class RectTransform;
}

namespace farmshop {

class TapToContinue : public engine::Component, public engine::Injectable {
public:
    static constexpr const char* CommandName = "ShowTapToContinue";

    struct Settings {
        engine::Ref<engine::Transform> textTransform;
        engine::Ref<VisibilityAnimator> visibilityAnimator;
        engine::Ref<engine::Button> button;  // over the whole screen
    };

    // The hidden overlay, stretched over `parent`.
    static TapToContinue& Create(engine::RectTransform& parent);

    ~TapToContinue() override;
    void Configure(Settings settings) { _settings = settings; }
    void Inject(AndroidBackButtonService& backButtonService, ICommandHandlers& commandHandlers);
    // The scene's back button service, and the root's command registry when there is one.
    void Inject(engine::LifetimeScope& scope) override;

    void OnTapToContinueClicked();
    void ShowTapToContinue();
    void CommandOnTapToContinueClicked();

    VisibilityAnimator* GetVisibilityAnimator() const { return _settings.visibilityAnimator.Get(); }
    const Settings& Widgets() const { return _settings; }

    engine::Event<> Clicked;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void SetBackButtonLocked(bool locked);

    Settings _settings;
    engine::Ref<AndroidBackButtonService> _backButtonService;
    ICommandHandlers* _commandHandlers = nullptr;  // outlives the scene
};

}  // namespace farmshop
