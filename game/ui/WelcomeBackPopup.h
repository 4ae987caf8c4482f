#pragma once
#include "engine/core/Handle.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/ui/Popup.h"
#include "game/ui/PopupRequest.h"
#include "game/world/OfflineEarnings.h"

namespace farmshop {

class WelcomeBackPopup;

// The pay the shops earned while the game was closed, waiting in `earnings`.
class WelcomeBackPopupRequest : public PopupRequestFor<WelcomeBackPopup> {
public:
    WelcomeBackPopupRequest(PopupRequester requester, OfflineEarnings& earnings)
        : PopupRequestFor(requester), _earnings(earnings) {}

    OfflineEarnings* Earnings() const { return _earnings.Get(); }

private:
    engine::Ref<OfflineEarnings> _earnings;
};

// Greets a returning player with what the staffed shops earned meanwhile: the time away, the cash
// beside its coin, a Collect button and an x2 button that doubles it for premium currency (greyed
// while the player has too little). Either pays into the wallet with the "+cash" reward over the
// farmer and closes; closing it any other way collects the plain amount, so it is never lost.
//
//   popups.RequestPopup(std::make_shared<WelcomeBackPopupRequest>(RequesterOf(*this), earnings));
class WelcomeBackPopup : public PopupFor<WelcomeBackPopupRequest> {
public:
    static constexpr const char* Title = "Welcome back!";
    static constexpr glm::vec4 DoubleColour{0.65f, 0.2f, 0.8f, 1.0f};
    static constexpr glm::vec4 GreyedColour{0.6f, 0.62f, 0.66f, 1.0f};

    struct Settings {
        Popup::Settings popup;
        engine::Ref<engine::Label> awayText;
        engine::Ref<engine::Label> noteText;
        engine::Ref<engine::Label> amountText;
        engine::Ref<engine::Button> collectButton;
        engine::Ref<engine::Button> doubleButton;
        engine::Ref<engine::Label> doublePriceText;
    };

    static engine::Prefab Template();

    void Configure(Settings settings);
    ScreenSection GetScreenSection() const override { return ScreenSection::FullScreen; }
    void Init() override;

    void OnCollectClicked();
    void OnDoubleClicked();

    const Settings& Parts() const { return _settings; }

protected:
    void OnOpen() override;
    void Closed() override;
    void OnDestroy() override;

private:
    // True when something was paid.
    bool Pay(bool doubled);

    Settings _settings;  // its popup part is Popup's, left empty here
};

}  // namespace farmshop
