/*
 * Shows an item's sprite over a world point while a stack is empty. Init binds the stack, the
 * sprite and the point and subscribes OnStackChanged to two stack events; the destructor undoes
 * both subscriptions. OverlayElement places the marker and hides its visuals out of view.
 */
#include "game/presentation/ItemMissingIndicator.h"

#include "engine/core/World.h"
#include "game/economy/ItemData.h"
#include "game/world/ItemStack.h"

namespace farmshop {

engine::Prefab ItemMissingIndicator::Template() {
    return engine::Prefab("ItemMissingIndicator", [](engine::GameObject& root) {
        auto& rect = root.AddComponent<engine::RectTransform>();
        auto& visuals = engine::RectTransform::CreateObject(root.GetWorld(), "Visuals", &rect);
        visuals.SetSizeDelta({110.0f, 110.0f});
        auto& image = visuals.GetGameObject().AddComponent<engine::Image>();
        image.SetRaycastTarget(false);
        root.AddComponent<ItemMissingIndicator>().Configure({visuals.GetGameObject(), image});
    });
}

ItemMissingIndicator::~ItemMissingIndicator() {
    if (ItemStack* stack = _itemStack.Get()) {
        stack->StackChangedEvent.Unsubscribe(this, &ItemMissingIndicator::OnStackChanged);
        stack->EnabledChangedEvent.Unsubscribe(this, &ItemMissingIndicator::OnStackChanged);
    }
}

void ItemMissingIndicator::Init(ItemStack& itemStack, const ItemData& itemData,
                                engine::Transform& anchor) {
    _itemStack = itemStack;
    _anchor = anchor;
    if (engine::Image* image = _settings.image.Get()) {
        image->SetSpriteId(itemData.Sprite());
    }
    // Both events are needed: one reports the stack's contents, the other its being switched on or
    // off, and visibility depends on both.
    itemStack.StackChangedEvent.Subscribe(this, &ItemMissingIndicator::OnStackChanged);
    itemStack.EnabledChangedEvent.Subscribe(this, &ItemMissingIndicator::OnStackChanged);
    OnStackChanged(itemStack);
}

void ItemMissingIndicator::OnStackChanged(ItemStack& stack) {
    // ActiveInHierarchy also counts inactive parents, so an empty stack under a hidden shelf shows
    // no marker.
    GetGameObject().SetActive(stack.GetGameObject().ActiveInHierarchy() && stack.ItemCount() == 0);
}

}  // namespace farmshop
