#pragma once
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/economy/Currencies.h"
#include "game/world/InteractiveSpot.h"

namespace farmshop {

class Siphon;

// The spot of a payment point: standing on it for the balance's CashSiphonDelay starts its
// siphon's pay run, and any drop of the progress (leaving, a popup holding the player, running
// out of money) stops it. Only the player registers, and only with money for a cash price. The
// tag shows the remaining price, the paid share as a fill, the name and the XP reward; the spot
// hides once the price is paid.
//
// Traps: the progress stays at 1 while paying and the spot never reruns its action by itself, so
// a player who ran out of money must step off and on again. Init is called by the siphon.
class SiphonSpot : public InteractiveSpot {
public:
    struct Settings {
        InteractiveSpot::Settings spot{};
        engine::Ref<engine::Label> requiredAmountText{};
        // Its top anchor is the paid share: it rises through its parent as the price is paid.
        engine::Ref<engine::RectTransform> fillSpriteRenderer{};
        engine::Ref<engine::Label> nameText{};
        engine::Ref<engine::Image> icon{};
        engine::Ref<engine::GameObject> cashIcon{};
        engine::Ref<engine::GameObject> premiumCurrencyIcon{};
        engine::Ref<engine::GameObject> coinCurrencyIcon{};
        engine::Ref<engine::GameObject> watchVideoIcon{};
        engine::Ref<engine::Label> rewardedXPAmountText{};
        engine::Ref<engine::GameObject> xpIcon{};  // the XP line, hidden when there is no reward
        // Canvas units the price line and the name move down into the XP line's room.
        float tagShift = 0.0f;
        float nameShift = 0.0f;
        bool cameraFocusOnUnlock = true;
        bool canInteractWhileMoving = false;
    };

    void Configure(Settings settings);

    using InteractiveSpot::Init;
    // An empty name or icon (art id) keeps the one the spot has.
    void Init(const std::string& displayName, const std::string& icon, Siphon& siphon,
              MapElement* mapElement);
    void SetDisplayName(const std::string& displayName);
    void SetIcon(const std::string& icon);
    void SetCanInteractWhileMoving(bool canInteractWhileMoving) {
        _settings.canInteractWhileMoving = canInteractWhileMoving;
    }
    // The icon's art id; empty without an icon.
    std::string Icon() const;

    bool ShowInteractionCircle() const override { return false; }
    bool CanInteractWhileMoving() const override { return _settings.canInteractWhileMoving; }

protected:
    bool ShouldBeVisible() const override;
    bool Repeatable() const override { return false; }
    bool CharacterEnterValid(Character& character) const override;
    void ProgressFull() override;
    void ProgressUpdated() override;

    void OnEnable() override;
    void OnDestroy() override;

private:
    void OnPaymentInterrupted(Siphon& siphon);
    void OnPaymentCompleted(Siphon& siphon);
    void OnPriceOrPaymentChanged(Siphon& siphon);
    void UpdateVisuals();
    void MoveTag(bool down);
    void ShowAmount(const Currencies& price, const Currencies& remaining, float adFillProgress);

    Settings _settings;  // its spot record lives in InteractiveSpot
    engine::Ref<Siphon> _siphon;
    bool _movedDown = false;
};

}  // namespace farmshop
