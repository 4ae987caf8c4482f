#pragma once
#include "engine/core/Handle.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "game/ui/Popup.h"
#include "game/ui/PopupRequest.h"

namespace farmshop {

class BonusDropPopup;

class BonusDropPopupRequest : public PopupRequestFor<BonusDropPopup> {
public:
    using PopupRequestFor::PopupRequestFor;
};

// A bonus that dropped for the player: a preview, a description and three ways to take it. The
// player keeps walking while it shows. Nothing in the game requests it yet, and without an
// advertising provider the rewarded-video button stays hidden; the premium button has no bonus
// behind it.
class BonusDropPopup : public PopupFor<BonusDropPopupRequest> {
public:
    struct Settings {
        Popup::Settings popup;
        engine::Ref<engine::Button> confirmButton;
        engine::Ref<engine::Button> videoRewardButton;
    };

    static engine::Prefab Template();

    void Configure(Settings settings);
    ScreenSection GetScreenSection() const override { return ScreenSection::FullScreen; }
    bool ObstructsPlayerMovement() const override { return false; }
    bool CloseOnPlayerMovement() const override { return false; }
    void Init() override;

    void OnConfirmClicked() { TryClose(); }

    const Settings& Parts() const { return _settings; }

protected:
    void OnOpen() override;
    void OnDestroy() override;

private:
    Settings _settings;  // its popup part is Popup's, left empty here
};

}  // namespace farmshop
