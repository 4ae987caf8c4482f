#pragma once
#include <cstdint>
#include <memory>
#include <typeindex>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "game/ui/PopupRequest.h"
#include "game/ui/ScreenSection.h"

namespace farmshop {

// Base of every modal panel. A popup sits in the game scene from the start, active, with only its
// view hidden; the PopupManager opens it with a request and closes it again. Game popups derive
// from PopupFor<TheirRequest> and fill their content in the OnOpen() hook.
//
// Opening: the view is shown, OnOpen() and OpenEvent run at once, then the open animation plays
// and Opened()/OpenedEvent follow, never before the frame after Open(). Closing clears IsOpen and
// raises CloseEvent at once; Closed()/ClosedEvent and hiding the view follow the close animation.
// An open and a close of the same popup never overlap: each waits for the other to finish.
//
// Traps: the popup's own object must stay active (its routines stop otherwise); hide the view,
// not the popup. A movement-obstructing popup stops the player, so the player's moved event never
// closes it: CloseOnPlayerMovement matters only for popups that do not obstruct movement.
class Popup : public engine::Component {
public:
    struct Settings {
        engine::Ref<engine::GameObject> view;
        engine::Ref<engine::Transform> animationScaleContainer;  // empty: no animation
        engine::Ref<engine::Button> backgroundButton;            // may be empty
        engine::Ref<engine::Button> closeButton;                 // may be empty
    };

    void ConfigurePopup(Settings settings) { _settings = settings; }

    // The request class this popup shows.
    virtual std::type_index RequestType() const = 0;
    virtual ScreenSection GetScreenSection() const = 0;
    virtual bool ObstructsPlayerMovement() const { return true; }
    virtual bool CloseOnPlayerMovement() const { return true; }
    // Hides the view and wires the buttons. Popups that override it call the base first.
    virtual void Init();
    virtual void Open(const std::shared_ptr<PopupRequest>& request);
    virtual void Close();

protected:
    // Runs when the view has been shown; popups fill their content here and call the base.
    virtual void OnOpen();
    virtual void Opened();
    virtual void Closed();

public:
    // What the close button and the background button do.
    virtual void OnCloseClicked();
    virtual void OnBackgroundButtonClicked();

protected:
    virtual engine::Routine OpenAnimation();
    virtual engine::Routine CloseAnimation();
    // The panel's scale that keeps its rectangle inside the safe area: at most 1.
    float PanelScale() const;
    // An open popup's panel at PanelScale at once, after the UI scale changed under it.
    void FitPanel();

public:
    // Shows the view again without refreshing the content or raising events.
    void OpenAfterTemporaryClose();
    // Hides the view while the request stays open; keeps the movement obstruction.
    void CloseTemporarily();
    // Asks the manager to close this popup's request of the requester that opened it last.
    void TryClose();

    bool IsOpen() const { return _isOpen; }

    engine::Event<Popup&> OpenEvent;
    engine::Event<Popup&> OpenedEvent;
    engine::Event<Popup&> CloseEvent;
    engine::Event<Popup&> ClosedEvent;

protected:
    void OnDestroy() override;
    void SetIsOpen(bool isOpen) { _isOpen = isOpen; }

private:
    void OnPlayerMoved();
    engine::Routine OpenRoutine();
    engine::Routine CloseRoutine();
    engine::Routine OpenAfterTemporaryCloseRoutine();
    engine::Routine CloseTemporarilyRoutine();
    engine::Routine LeaveFrame(std::int64_t frame);
    std::int64_t FrameCount() const;
    void SetViewVisible(bool visible);
    void SetPlayerMovedSubscription(bool subscribed);

    Settings _settings;
    PopupRequester _requester;
    engine::RoutineHandle _openRoutine;
    engine::RoutineHandle _closeRoutine;
    bool _isOpen = false;
};

// The base every game popup derives from, named after the request class it shows.
//
//   class SettingsPopup : public PopupFor<SettingsPopupRequest> { ... };
template <class R>
class PopupFor : public Popup {
public:
    std::type_index RequestType() const final { return typeid(R); }

    R* Request() const { return _request.get(); }
    void SetRequest(std::shared_ptr<R> request) { _request = std::move(request); }

    void Open(const std::shared_ptr<PopupRequest>& request) override {
        std::shared_ptr<R> typed = std::dynamic_pointer_cast<R>(request);
        if (!typed) {
            engine::Log::Error("Popup '{}' cannot show a request of type {}",
                               GetGameObject().Name(),
                               request ? request->RequestTypeName() : "(none)");
            return;
        }
        _request = std::move(typed);
        Popup::Open(request);
    }

private:
    std::shared_ptr<R> _request;
};

}  // namespace farmshop
