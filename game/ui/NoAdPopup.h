#pragma once
#include "engine/core/Handle.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "game/ui/Popup.h"
#include "game/ui/PopupRequest.h"

namespace farmshop {

class NoAdPopup;

class NoAdPopupRequest : public PopupRequestFor<NoAdPopup> {
public:
    using PopupRequestFor::PopupRequestFor;
};

// Says that no advertisement is available, over whatever full-screen popup is open. Nothing in
// the game requests it yet, as there is no advertising provider; its button closes it.
class NoAdPopup : public PopupFor<NoAdPopupRequest> {
public:
    struct Settings {
        Popup::Settings popup;
        engine::Ref<engine::Button> button;
    };

    static engine::Prefab Template();

    void Configure(Settings settings);
    ScreenSection GetScreenSection() const override { return ScreenSection::PopupOverlay; }
    void Init() override;
    void OnCloseButton() { TryClose(); }

    engine::Button* GetButton() const { return _settings.button.Get(); }

protected:
    void OnDestroy() override;

private:
    Settings _settings;  // its popup part is Popup's, left empty here
};

}  // namespace farmshop
