/*
 * Builds counters and an XP bar along the top of the screen and keeps them in step with the
 * player's stats. Create makes the widgets and stores handles to them; Start subscribes to the
 * session and the stats and draws once. After that the events redraw everything, while Update
 * refreshes just the XP bar on each frame. The stats are looked up through the session at each
 * use, and when there are none the widgets keep what they last showed.
 */
#include "game/ui/PlayerHud.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/economy/Balance.h"
#include "game/economy/PlayerStats.h"
#include "game/session/Session.h"
#include "game/world/FormatNumber.h"
#include "game/world/Player.h"

namespace farmshop {
namespace {

// Besides the pill's height, this sets the icon's size, the text's inset and how far down the XP
// bar sits.
constexpr float kBarHeight = 90.0f;
constexpr float kMargin = 30.0f;

// One point serves as both anchors and as the pivot, so the position is the gap between matching
// corners or edges of parent and element. With anchor {1, 1}, a position of {-30, -30} leaves 30
// units free at the top and the right, whatever the size.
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
    return label;
}

engine::Image& AddIcon(engine::World& world, engine::RectTransform& parent, std::string sprite,
                       glm::vec2 position) {
    // The sprite id doubles as the object's name, so it has to stay intact here and is moved from
    // only at its last use below.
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
    engine::RectTransform& pill =
        TopAnchored(world, name, parent, anchor, position, {330.0f, kBarHeight});
    auto& background = pill.GetGameObject().AddComponent<engine::Image>();
    background.SetSpriteId("rounded");
    background.SetColor({0.1f, 0.15f, 0.2f, 0.55f});
    AddIcon(world, pill, std::move(sprite), {kBarHeight * 0.5f, 0.0f});
    engine::RectTransform& text = engine::RectTransform::CreateObject(world, name + " Text", &pill);
    text.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    // The text stretches with the pill but is 1.2 * 90 = 108 units narrower, which makes it 222
    // wide in a pill of 330. The shift of 45 to the right leaves the icon its room.
    text.SetSizeDelta({-kBarHeight * 1.2f, 0.0f});
    text.SetAnchoredPosition({kBarHeight * 0.5f, 0.0f});
    return AddLabel(text, engine::TextAnchor::MiddleCenter);
}

}  // namespace

// With a top level of 10, level 9 reads "9", while 10 and anything above it read "MAX".
std::string PlayerHud::LevelText(int level, int topLevel) {
    return level >= topLevel ? std::string("MAX") : std::to_string(level);
}

// The result stays within 0..1: with 200 XP needed, 50 gives 0.25 and 250 gives 1. The bar is also
// full when there is nothing to fill towards: on the top level, on a level below 1 and when the
// need is not positive. The early return also keeps a level of 0 from turning into a huge unsigned
// index.
float PlayerHud::XPShare(const Balance& balance, int level, int xp) {
    if (level < 1 || level >= balance.TopLevel()) {
        return 1.0f;
    }
    // Slot 0 holds the need of level 1, so level 3 reads slot 2.
    const int needed = balance.LevelUpXPRequiered[static_cast<std::size_t>(level - 1)];
    return needed > 0 ? std::clamp(static_cast<float>(xp) / static_cast<float>(needed), 0.0f, 1.0f)
                      : 1.0f;
}

PlayerHud& PlayerHud::Create(engine::RectTransform& parent, const Balance& balance) {
    engine::World& world = parent.GetWorld();
    engine::RectTransform& root = engine::RectTransform::CreateObject(world, "HUD", &parent);
    root.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    root.SetSizeDelta({0.0f, 0.0f});
    auto& hud = root.GetGameObject().AddComponent<PlayerHud>();
    // Just the address is kept, so the balance must outlive the HUD.
    hud._settings.balance = &balance;
    hud._settings.cash = Counter(world, "Cash", root, {0.0f, 1.0f}, {kMargin, -kMargin}, "cash");
    hud._settings.premium =
        Counter(world, "Premium", root, {1.0f, 1.0f}, {-kMargin, -kMargin}, "premium");

    // Placed one margin below the counters: 30 + 90 + 30 = 150 units under the top edge.
    engine::RectTransform& bar = TopAnchored(world, "XP Bar", root, {0.5f, 1.0f},
                                             {0.0f, -kMargin * 2.0f - kBarHeight}, {460.0f, 50.0f});
    auto& track = bar.GetGameObject().AddComponent<engine::Image>();
    track.SetSpriteId("rounded");
    track.SetColor({0.1f, 0.15f, 0.2f, 0.55f});
    engine::RectTransform& fill = engine::RectTransform::CreateObject(world, "XP Fill", &bar);
    fill.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    fill.SetSizeDelta({-12.0f, -12.0f});
    auto& fillImage = fill.GetGameObject().AddComponent<engine::Image>();
    fillImage.SetSpriteId("rounded");
    fillImage.SetColor({0.45f, 0.8f, 0.3f, 1.0f});
    // The fill's rectangle keeps its full size; progress shows through the fill amount that
    // RefreshXPBar sets.
    fillImage.SetFillMethod(engine::FillMethod::Horizontal);
    hud._settings.xpBar = fillImage;

    // A child of the bar, so it moves along with it. Its left edge lies 40 units outside the bar,
    // and with a width of 90 it covers the bar's first 50 units.
    engine::RectTransform& badge =
        TopAnchored(world, "Level", bar, {0.0f, 0.5f}, {-40.0f, 0.0f}, {90.0f, 90.0f});
    auto& star = badge.GetGameObject().AddComponent<engine::Image>();
    star.SetSpriteId("star");
    hud._settings.level = AddLabel(badge, engine::TextAnchor::MiddleCenter);
    return hud;
}

PlayerStats* PlayerHud::Stats() const {
    Player* player = Session::PlayerOf(*this);
    return player ? &player->Stats() : nullptr;
}

void PlayerHud::Start() {
    // The session restores the wallet after the HUD starts, without change events.
    if (Session* session = Session::Of(*this)) {
        session->InitializationCompletedEvent.Subscribe(this, &PlayerHud::Refresh);
    }
    if (PlayerStats* stats = Stats()) {
        stats->CashChangedEvent.Subscribe(this, &PlayerHud::OnWalletChanged);
        stats->PremiumCurrencyChangedEvent.Subscribe(this, &PlayerHud::OnWalletChanged);
        stats->LevelChangedEvent.Subscribe(this, &PlayerHud::OnWalletChanged);
        // Remembered so that OnDestroy looks for the stats only when there are subscriptions to
        // undo.
        _subscribed = true;
    }
    // Draws the present values at once, since the events report only later changes.
    Refresh();
}

void PlayerHud::OnDestroy() {
    if (Session* session = Session::Of(*this)) {
        session->InitializationCompletedEvent.Unsubscribe(this, &PlayerHud::Refresh);
    }
    PlayerStats* stats = _subscribed ? Stats() : nullptr;
    if (stats) {
        stats->CashChangedEvent.Unsubscribe(this, &PlayerHud::OnWalletChanged);
        stats->PremiumCurrencyChangedEvent.Unsubscribe(this, &PlayerHud::OnWalletChanged);
        stats->LevelChangedEvent.Unsubscribe(this, &PlayerHud::OnWalletChanged);
    }
}

// Serves the cash, premium and level events alike, so the passed values are ignored and everything
// is read afresh from the stats.
void PlayerHud::OnWalletChanged(int /*newValue*/, int /*oldValue*/) {
    Refresh();
}

void PlayerHud::Refresh() {
    const PlayerStats* stats = Stats();
    if (!stats || !_settings.balance) {
        return;
    }
    // Each widget is resolved and checked by itself, so one that is gone does not keep the others
    // from updating.
    if (engine::Label* cash = _settings.cash.Get()) {
        cash->SetText(FormatNumber(stats->Cash()));
    }
    if (engine::Label* premium = _settings.premium.Get()) {
        premium->SetText(FormatNumber(stats->PremiumCurrency()));
    }
    if (engine::Label* level = _settings.level.Get()) {
        level->SetText(LevelText(stats->Level(), _settings.balance->TopLevel()));
    }
    RefreshXPBar(*stats);
}

void PlayerHud::Update() {
    if (const PlayerStats* stats = Stats(); stats && _settings.balance) {
        RefreshXPBar(*stats);
    }
}

// Dereferences the balance without a check, so callers must have tested it first, as Refresh and
// Update do.
void PlayerHud::RefreshXPBar(const PlayerStats& stats) {
    if (engine::Image* bar = _settings.xpBar.Get()) {
        bar->SetFillAmount(XPShare(*_settings.balance, stats.Level(), stats.XP()));
    }
}

}  // namespace farmshop
