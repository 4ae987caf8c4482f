/*
 * Creates the scene's overlay markers and ties each to the world object it describes.
 * AddWorldMarkers first covers payment spots and interactive spots found anywhere in the world,
 * then goes through the shops the map holds. Most markers are set up once and left to their own
 * components; the level badge also gets a small watcher here that removes it when its shop opens.
 */
#include "game/scene/WorldMarkers.h"

#include "engine/core/World.h"
#include "game/economy/ShopData.h"
#include "game/presentation/OverlayElements.h"
#include "game/presentation/ShopNameBoard.h"
#include "game/presentation/SpotPriceTag.h"
#include "game/scene/MapManager.h"
#include "game/world/ShopManager.h"
#include "game/world/ShopStorage.h"
#include "game/world/SiphonSpot.h"

namespace farmshop {
namespace {

constexpr float kShelfMarkerHeight = 2.2f;  // above a full pile

// Takes its shop's level badge away once the shop is unlocked, by a level reached now or by a
// save restored at the start.
class ShopLevelBadge : public engine::Component {
public:
    // Keeps handles, not references, because the shop or the badge may be destroyed while this
    // component still runs.
    ShopLevelBadge(ShopManager& shop, UnlockerReachLevelIndicator& badge)
        : _shop(shop), _badge(badge) {}

protected:
    void Update() override {
        const ShopManager* shop = _shop.Get();
        // Waits only while the shop exists and is locked. A destroyed shop falls through as well,
        // so its badge doesn't stay behind.
        if (shop != nullptr && !shop->IsUnlocked()) {
            return;
        }
        if (UnlockerReachLevelIndicator* badge = _badge.Get()) {
            badge->Destroy();
        }
        // The work is done once, so the component stops its own polling.
        SetEnabled(false);
    }

private:
    engine::Ref<ShopManager> _shop;
    engine::Ref<UnlockerReachLevelIndicator> _badge;
};

// Makes one tag per payment spot, parented to the canvas but following the spot's transform, then
// hands the tag's widgets to the spot, which drives them from there. Each tag needs its spot, so
// the spots must already exist.
void AddPriceTags(engine::World& world, engine::Transform& canvas) {
    for (SiphonSpot* spot : world.FindObjectsByType<SiphonSpot>(true)) {
        engine::GameObject& object = world.Instantiate(SpotPriceTag::Template(), &canvas);
        // Dereferenced without a check, so the template must carry a SpotPriceTag.
        auto& tag = *object.GetComponent<SpotPriceTag>();
        tag.Init(spot->GetTransform());
        const SpotPriceTag::Settings& widgets = tag.Widgets();
        // Starts from default settings; a field not filled in below keeps its default.
        SiphonSpot::Settings settings;
        settings.requiredAmountText = widgets.requiredAmountText;
        settings.fillSpriteRenderer = widgets.fill;
        settings.nameText = widgets.nameText;
        settings.cashIcon = widgets.cashIcon;
        settings.coinCurrencyIcon = widgets.coinIcon;
        settings.premiumCurrencyIcon = widgets.premiumIcon;
        settings.watchVideoIcon = widgets.videoIcon;
        settings.rewardedXPAmountText = widgets.rewardedXPText;
        settings.xpIcon = widgets.xpLine;
        settings.tagShift = widgets.priceShift;
        settings.nameShift = widgets.nameShift;
        spot->Configure(std::move(settings));
    }
}

void AddProgressRings(engine::World& world, OverlayElements& overlays) {
    for (InteractiveSpot* spot : world.FindObjectsByType<InteractiveSpot>(true)) {
        // The spot itself decides whether it shows a ring, so others get no overlay object.
        if (spot->ShowInteractionCircle()) {
            overlays.CreateInteractionCircle(*spot);
        }
    }
}

void AddShopMarkers(engine::World& world, OverlayElements& overlays, ShopManager& shop) {
    for (const engine::Ref<ShopStorage>& ref : shop.Shelves()) {
        ShopStorage* shelf = ref.Get();
        // A shelf handle may be empty, and a shelf without a stack or item data has nothing to
        // report missing; either is passed over.
        ItemStack* stack = shelf ? shelf->GetItemStack() : nullptr;
        if (stack == nullptr || shelf->GetItemData() == nullptr) {
            continue;
        }
        // The anchor is a child of the shelf, so the marker keeps its height above the shelf
        // wherever that stands.
        engine::GameObject& anchor =
            world.CreateGameObject("Missing Item Marker", &shelf->GetTransform());
        anchor.GetTransform().SetLocalPosition({0.0f, kShelfMarkerHeight, 0.0f});
        overlays.CreateItemMissingIndicator(*stack, *shelf->GetItemData(), anchor.GetTransform());
    }
    const ShopData* data = shop.GetShopData();
    // Shelf markers need no shop data and are already placed; the name board and badge below do.
    if (data == nullptr) {
        return;
    }
    // The board goes under the overlay canvas and is given the door to stand at. A shop without a
    // door point gets no board.
    if (engine::Transform* door = shop.NameBoard()) {
        engine::GameObject& board =
            world.Instantiate(ShopNameBoard::Template(), &overlays.GetTransform());
        board.GetComponent<ShopNameBoard>()->Init(*door, data->ShopName());
    }
    // A shop for level 1 or lower has nothing to wait for; level 2 is the first that gets a badge.
    if (data->LevelToUnlock() <= 1) {
        return;
    }
    // A locked shop hides its whole object, so the badge stands on a point of its own beside it.
    engine::GameObject& anchor =
        world.CreateGameObject("Level Badge Anchor", shop.GetTransform().Parent());
    // The anchor sits under the shop's parent, so it needs the shop's position copied. This
    // happens once and does not follow a shop that moves later.
    anchor.GetTransform().SetPosition(shop.GetTransform().Position());
    if (UnlockerReachLevelIndicator* badge = overlays.CreateUnlockerReachLevelIndicator(
            anchor.GetTransform(), data->LevelToUnlock())) {
        // The watcher lives on the anchor, not the shop, so it can still update while the locked
        // shop's object is hidden.
        anchor.AddComponent<ShopLevelBadge>(shop, *badge);
    }
}

}  // namespace

// Handles to shops that no longer exist are skipped.
void AddWorldMarkers(engine::World& world, OverlayElements& overlays, const MapManager& map) {
    AddPriceTags(world, overlays.GetTransform());
    AddProgressRings(world, overlays);
    for (const engine::Ref<ShopManager>& shop : map.Shops()) {
        if (ShopManager* live = shop.Get()) {
            AddShopMarkers(world, overlays, *live);
        }
    }
}

}  // namespace farmshop
