#pragma once
#include "engine/core/Handle.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "game/ui/Popup.h"
#include "game/ui/PopupRequest.h"

namespace farmshop {

class BackButtonController;
class PopupManager;
class QuitGamePopup;

class QuitGamePopupRequest : public PopupRequestFor<QuitGamePopup> {
public:
    using PopupRequestFor::PopupRequestFor;
};

// "Quit the game?" with Yes and No, over whatever else shows. Yes ends the window or the headless
// run after the frame, with the quit save; No, like its close button, only closes it.
class QuitGamePopup : public PopupFor<QuitGamePopupRequest> {
public:
    struct Settings {
        Popup::Settings popup;
        engine::Ref<engine::Button> yesButton;
        engine::Ref<engine::Button> noButton;
        // While the question shows, the back key answers No.
        engine::Ref<BackButtonController> backButton;
    };

    static engine::Prefab Template();

    void Configure(Settings settings);
    ScreenSection GetScreenSection() const override { return ScreenSection::PopupOverlay; }
    void Init() override;
    void OnOpen() override;
    void Closed() override;

    void OnYesClicked();
    void OnNoClicked() { TryClose(); }

    const Settings& Widgets() const { return _settings; }

protected:
    void OnDestroy() override;

private:
    void WireButtons(bool wired);

    Settings _settings;  // its popup part is Popup's, left empty here
};

// What the scene's back key does: closes the topmost open popup as its close button would, and
// with none open asks whether to quit.
void CloseTopPopupOrAskToQuit(PopupManager& popups);

}  // namespace farmshop
