#pragma once
#include "engine/core/Handle.h"
#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "game/presentation/OverlayElement.h"

namespace farmshop {

class ItemData;
class ItemStack;

// The marker over a shelf that has run empty: the item type's sprite, active exactly while the
// shelf's stack is active and holds no item. The shelf creates it with its stack, its item type
// and the world point to show it at; it lives until the shelf destroys it.
class ItemMissingIndicator : public OverlayElement {
public:
    struct Settings {
        engine::Ref<engine::GameObject> visualContainer;
        engine::Ref<engine::Image> image;
    };

    // A bare image under a visual container.
    static engine::Prefab Template();

    // Unsubscribes here rather than in OnDestroy, which never runs for an indicator made under
    // an inactive canvas that was not shown before it went.
    ~ItemMissingIndicator() override;

    void Configure(Settings settings) { _settings = settings; }
    void Init(ItemStack& itemStack, const ItemData& itemData, engine::Transform& anchor);

    engine::GameObject* VisualContainer() const override { return _settings.visualContainer.Get(); }
    engine::Image* GetImage() const { return _settings.image.Get(); }

protected:
    engine::Transform* Anchor() const override { return _anchor.Get(); }

private:
    void OnStackChanged(ItemStack& stack);

    Settings _settings;
    engine::Ref<ItemStack> _itemStack;
    engine::Ref<engine::Transform> _anchor;
};

}  // namespace farmshop
