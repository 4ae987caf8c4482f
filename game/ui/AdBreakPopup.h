#pragma once
#include "engine/core/Handle.h"
#include "engine/core/Scene.h"
#include "engine/ui/Label.h"
#include "game/ui/Popup.h"
#include "game/ui/PopupRequest.h"

namespace farmshop {

class AdBreakPopup;

class AdBreakPopupRequest : public PopupRequestFor<AdBreakPopup> {
public:
    AdBreakPopupRequest(PopupRequester requester, int cashReward)
        : PopupRequestFor(requester), CashReward(cashReward) {}

    int CashReward = 0;
};

// The notice before an advertisement break, with the cash it pays. There is no advertising
// provider in this game, so nothing requests it and it pays nothing; its close button closes it.
class AdBreakPopup : public PopupFor<AdBreakPopupRequest> {
public:
    struct Settings {
        Popup::Settings popup;
        engine::Ref<engine::Label> rewardAmountText;
    };

    static engine::Prefab Template();

    void Configure(Settings settings);
    ScreenSection GetScreenSection() const override { return ScreenSection::FullScreen; }

    const Settings& Parts() const { return _settings; }

protected:
    void OnOpen() override;

private:
    Settings _settings;  // its popup part is Popup's, left empty here
};

}  // namespace farmshop
