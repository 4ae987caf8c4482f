/*
 * Builds the counters and the XP bar under a given HUD rectangle and redraws them by polling the
 * player's stats. Update does nothing until Init has run; after that it passes each frame's time
 * to Refresh, which rolls the cash and leaves level and XP to RefreshLevel. _shown holds the
 * values of the last refresh, so a widget is touched only when its value differs. Init clears the
 * valid flag in it, which forces one full redraw.
 */
#include "game/ui/PlayerUI.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "game/economy/Balance.h"
#include "game/economy/PlayerStats.h"
#include "game/session/Session.h"
#include "game/ui/PopupWidgets.h"
#include "game/world/FormatNumber.h"
#include "game/world/Player.h"

namespace farmshop {
namespace {

// One strip along the top edge: cash at the left, the XP bar in the middle, premium currency at
// the right, so the buttons below it and the play area stay clear in portrait and landscape.
constexpr float kBarHeight = 90.0f;
constexpr float kMargin = 30.0f;
constexpr glm::vec2 kPillSize{300.0f, kBarHeight};
constexpr glm::vec2 kXPBarSize{300.0f, 50.0f};
// The badge starts 150 - 20 + 40 = 170 units left of the middle and the bar ends 150 + 20 = 170
// units right of it, so the pair is centred. The pills reach 330 units in from each side, so a HUD
// wider than 1000 units keeps all three apart.
constexpr float kXPBarShift = 20.0f;  // leaves the level badge at its left end room from cash
constexpr float kBadgeSize = 90.0f;

// The shared anchor and pivot make the position a gap from the parent's edge or corner, so a
// change of size does not move the element off its margin.
engine::RectTransform& TopAnchored(engine::World& world, std::string name,
                                   engine::RectTransform& parent, glm::vec2 anchor,
                                   glm::vec2 position, glm::vec2 size) {
    engine::RectTransform& rect =
        engine::RectTransform::CreateObject(world, std::move(name), &parent);
    rect.SetAnchors(anchor, anchor);
    rect.SetPivot(anchor);
    rect.SetAnchoredPosition(position);
    rect.SetSizeDelta(size);
    return rect;
}

engine::Label& AddLabel(engine::RectTransform& rect, engine::TextAnchor alignment) {
    auto& label = rect.GetGameObject().AddComponent<engine::Label>();
    label.SetFontSize(52.0f);
    label.SetAlignment(alignment);
    label.SetColor({1.0f, 1.0f, 1.0f, 1.0f});
    label.SetShadowColor(kTextShadow);
    return label;
}

engine::Image& AddIcon(engine::World& world, engine::RectTransform& parent, std::string sprite,
                       glm::vec2 position) {
    engine::RectTransform& rect = engine::RectTransform::CreateObject(world, sprite, &parent);
    rect.SetAnchors({0.0f, 0.5f}, {0.0f, 0.5f});
    rect.SetAnchoredPosition(position);
    rect.SetSizeDelta({kBarHeight * 0.8f, kBarHeight * 0.8f});
    auto& icon = rect.GetGameObject().AddComponent<engine::Image>();
    icon.SetSpriteId(std::move(sprite));
    return icon;
}

// A dark rounded pill with an icon at its left and a label filling the rest.
engine::Label& Counter(engine::World& world, const std::string& name, engine::RectTransform& parent,
                       glm::vec2 anchor, glm::vec2 position, std::string sprite) {
    engine::RectTransform& pill = TopAnchored(world, name, parent, anchor, position, kPillSize);
    pill.GetGameObject().AddComponent<engine::Image>().SetSpriteId("ui/hud/pill");
    AddIcon(world, pill, std::move(sprite), {kBarHeight * 0.5f, 0.0f});
    engine::RectTransform& text = engine::RectTransform::CreateObject(world, name + " Text", &pill);
    text.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    // Leaves the text 300 - 108 = 192 units of the pill's width, shifted right by 45 to clear the
    // icon.
    text.SetSizeDelta({-kBarHeight * 1.2f, 0.0f});
    text.SetAnchoredPosition({kBarHeight * 0.5f, 0.0f});
    return AddLabel(text, engine::TextAnchor::MiddleCenter);
}

// The bar's track, its fill (the slider's) and the star badge with the level at its left end.
void BuildXPBar(engine::World& world, engine::RectTransform& hud, PlayerUI::Settings& settings) {
    // Centres the bar on the pills' height: 30 + (90 - 50) / 2 = 50, so it spans 50 to 100 units
    // from the top while the pills span 30 to 120, both with their middle at 75.
    const float barTop = kMargin + (kBarHeight - kXPBarSize.y) * 0.5f;
    engine::RectTransform& bar =
        TopAnchored(world, "XP Bar", hud, {0.5f, 1.0f}, {kXPBarShift, -barTop}, kXPBarSize);
    bar.GetGameObject().AddComponent<engine::Image>().SetSpriteId("ui/hud/pill");
    // An inner area 12 units smaller than the track on each axis, so the fill within it leaves a
    // rim of the track visible.
    engine::RectTransform& area = engine::RectTransform::CreateObject(world, "XP Area", &bar);
    area.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    area.SetSizeDelta({-12.0f, -12.0f});
    engine::RectTransform& fill = engine::RectTransform::CreateObject(world, "XP Fill", &area);
    // The fill starts with no width, as both anchors sit on the left edge and the size delta is
    // zero; showing progress is left to the slider it is handed to.
    fill.SetAnchors({0.0f, 0.0f}, {0.0f, 1.0f});
    fill.SetSizeDelta({0.0f, 0.0f});
    auto& fillImage = fill.GetGameObject().AddComponent<engine::Image>();
    fillImage.SetSpriteId("rounded");
    fillImage.SetColor({0.45f, 0.8f, 0.3f, 1.0f});
    // The slider goes on the bar's own object, and XPBar() relies on that to find the bar's
    // rectangle.
    auto& slider = bar.GetGameObject().AddComponent<engine::Slider>();
    slider.SetFillRect(&fill);
    settings.xpSlider = slider;

    engine::RectTransform& badge =
        TopAnchored(world, "Level", bar, {0.0f, 0.5f}, {-40.0f, 0.0f}, glm::vec2(kBadgeSize));
    badge.GetGameObject().AddComponent<engine::Image>().SetSpriteId("star");
    engine::Label& level = AddLabel(badge, engine::TextAnchor::MiddleCenter);
    // Replaces the 52 set by AddLabel with a smaller size for the 90-unit badge.
    level.SetFontSize(40.0f);
    settings.levelText = level;
}

}  // namespace

PlayerUI& PlayerUI::Create(engine::RectTransform& hud, const Balance& balance) {
    engine::World& world = hud.GetWorld();
    // The component joins the object of the passed rectangle rather than getting one of its own,
    // and its settings are then filled in place.
    auto& ui = hud.GetGameObject().AddComponent<PlayerUI>();
    Settings& settings = ui._settings;
    // Held by address, so the balance must outlive this component.
    settings.balance = &balance;
    settings.cashText = Counter(world, "Cash", hud, {0.0f, 1.0f}, {kMargin, -kMargin}, "cash");
    settings.premuimText =
        Counter(world, "Premium", hud, {1.0f, 1.0f}, {-kMargin, -kMargin}, "premium");
    BuildXPBar(world, hud, settings);
    return ui;
}

engine::RectTransform* PlayerUI::XPBar() const {
    const engine::Slider* slider = _settings.xpSlider.Get();
    return slider ? slider->GetGameObject().GetComponent<engine::RectTransform>() : nullptr;
}

PlayerStats* PlayerUI::Stats() const {
    Player* player = Session::PlayerOf(*this);
    return player ? &player->Stats() : nullptr;
}

// Running it again is allowed and redraws everything. When there are no stats yet, the valid flag
// stays false and the first Update that finds them does the full draw.
void PlayerUI::Init() {
    _isInitialed = true;
    _shown.valid = false;
    if (const PlayerStats* stats = Stats()) {
        Refresh(*stats, 0.0f);
    }
}

void PlayerUI::Update() {
    if (!_isInitialed) {
        return;
    }
    if (const PlayerStats* stats = Stats()) {
        // Unscaled time, so the cash keeps rolling at its normal pace while the game's time is
        // slowed or stopped.
        Refresh(*stats, GetWorld().GetTime().UnscaledDeltaTime());
    }
}

void PlayerUI::Refresh(const PlayerStats& stats, float seconds) {
    // The wallet restored at the start shows at once; later changes roll.
    if (_shown.valid) {
        // Runs on every frame, which is harmless because an unchanged target does not restart the
        // roll. When cash goes from 100 to 200, the label reads 175 after 0.2 of the 0.4 seconds,
        // as the roll is fast at first.
        _cash.SetTarget(stats.Cash());
    } else {
        _cash.Snap(stats.Cash());
    }
    // Returns false right after a snap, so the label's condition below tests the valid flag as
    // well; otherwise the first amount would not be written.
    const bool cashMoved = _cash.Advance(seconds);
    if (engine::Label* cash = _settings.cashText.Get(); cash && (!_shown.valid || cashMoved)) {
        cash->SetText(FormatNumber(_cash.Shown()));
    }
    if (engine::Label* premium = _settings.premuimText.Get();
        premium && (!_shown.valid || _shown.premium != stats.PremiumCurrency())) {
        premium->SetText(fmt::format("{}", stats.PremiumCurrency()));
    }
    RefreshLevel(stats);
    // Has to follow RefreshLevel, which compares the stats with the previous values; storing the
    // new ones earlier would hide each change from it.
    _shown = {.premium = stats.PremiumCurrency(),
              .level = stats.Level(),
              .xp = stats.XP(),
              .valid = true};
}

void PlayerUI::RefreshLevel(const PlayerStats& stats) {
    const Balance* balance = _settings.balance;
    engine::Slider* slider = _settings.xpSlider.Get();
    if (!balance || !slider) {
        return;
    }
    const int level = stats.Level();
    // A level below 1 is treated like the top one: it shows a full bar and "MAX", and level - 1 is
    // never used as an index for it.
    const bool topLevel = level < 1 || level >= balance->TopLevel();
    if (!_shown.valid || _shown.level != level) {
        if (engine::Label* label = _settings.levelText.Get()) {
            label->SetText(topLevel ? std::string("MAX") : fmt::format("{}", level));
        }
        // The slider counts in XP, not in shares: a level that needs 200, with 50 gained, gets a
        // maximum of 200 and a value of 50. The maximum is set first so that the value below meets
        // the new level's range.
        slider->SetMaxValue(
            topLevel ? 1.0f
                     : static_cast<float>(
                           balance->LevelUpXPRequiered[static_cast<std::size_t>(level - 1)]));
    }
    // A new level sets the value again even when the XP is the same number, because the range
    // around it has changed.
    if (!_shown.valid || _shown.level != level || _shown.xp != stats.XP()) {
        slider->SetValueWithoutNotify(topLevel ? 1.0f : static_cast<float>(stats.XP()));
    }
}

}  // namespace farmshop
