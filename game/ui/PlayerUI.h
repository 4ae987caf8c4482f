#pragma once
// The player's part of the HUD: cash, premium currency, level and the XP bar towards the next
// level. It shows nothing until Init (the session calls it once the wallet is restored) and then
// follows the player's stats every frame, without events: XP grows over a second after each gain
// and raises none, and the cash shown counts to each new amount over NumberRollUp::kSeconds.
//
// Traps: labels are formatted again only when the value they show changes, so an idle frame
// allocates nothing; the cash label lags the wallet while it rolls.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/ui/NumberRollUp.h"

namespace engine {
class Label;
class RectTransform;
class Slider;
}  // namespace engine

namespace farmshop {

struct Balance;
class PlayerStats;

class PlayerUI : public engine::Component {
public:
    struct Settings {
        const Balance* balance = nullptr;
        engine::Ref<engine::Label> cashText;
        engine::Ref<engine::Label> premuimText;
        engine::Ref<engine::Slider> xpSlider;
        engine::Ref<engine::Label> levelText;
    };

    // Builds the cash and premium pills and the XP bar under the HUD's root.
    static PlayerUI& Create(engine::RectTransform& hud, const Balance& balance);

    void Init();
    bool Initialized() const { return _isInitialed; }

    const engine::Label* CashLabel() const { return _settings.cashText.Get(); }
    const engine::Label* PremiumLabel() const { return _settings.premuimText.Get(); }
    const engine::Label* LevelLabel() const { return _settings.levelText.Get(); }
    const engine::Slider* XPSlider() const { return _settings.xpSlider.Get(); }
    // Where the XP-gain particles fly to.
    engine::RectTransform* XPBar() const;

protected:
    void Update() override;

private:
    // The values the labels show, so an unchanged one is not formatted again.
    struct Shown {
        int premium = 0;
        int level = 0;
        int xp = 0;
        bool valid = false;
    };

    void Refresh(const PlayerStats& stats, float seconds);
    void RefreshLevel(const PlayerStats& stats);
    PlayerStats* Stats() const;

    Settings _settings;
    Shown _shown;
    NumberRollUp _cash;
    bool _isInitialed = false;
};

}  // namespace farmshop
