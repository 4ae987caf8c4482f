#pragma once
// The minimal HUD along the top of the screen: cash, premium currency, level and the XP bar
// towards the next level. It follows the player's wallet through its change events and stands in
// for the full HUD screens until they exist.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class Image;
class Label;
class RectTransform;
}  // namespace engine

namespace farmshop {

struct Balance;
class PlayerStats;

class PlayerHud : public engine::Component {
public:
    // Builds the HUD's widgets under `parent`; returns the HUD.
    static PlayerHud& Create(engine::RectTransform& parent, const Balance& balance);

    const engine::Label* CashLabel() const { return _settings.cash.Get(); }
    const engine::Label* PremiumLabel() const { return _settings.premium.Get(); }
    const engine::Label* LevelLabel() const { return _settings.level.Get(); }
    engine::Image* XPBar() const { return _settings.xpBar.Get(); }

    // The text the XP bar's level badge shows, e.g. "3"; "MAX" on the top level.
    static std::string LevelText(int level, int topLevel);
    // The filled share of the XP bar.
    static float XPShare(const Balance& balance, int level, int xp);

protected:
    void Start() override;
    // The XP shown grows over a second after each gain, with no event per step.
    void Update() override;
    void OnDestroy() override;

private:
    // What Create builds and wires; the HUD never changes it afterwards.
    struct Settings {
        const Balance* balance = nullptr;
        engine::Ref<engine::Label> cash;
        engine::Ref<engine::Label> premium;
        engine::Ref<engine::Label> level;
        engine::Ref<engine::Image> xpBar;
    };

    void OnWalletChanged(int newValue, int oldValue);
    void Refresh();
    void RefreshXPBar(const PlayerStats& stats);
    PlayerStats* Stats() const;

    Settings _settings;
    bool _subscribed = false;
};

}  // namespace farmshop
