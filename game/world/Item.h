#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

namespace engine {
class World;
}

namespace farmshop {

class ItemData;

// One piece of produce in the world: on a character's back, on a shelf, or jumping between them.
// Whoever holds it (a stack, a character) moves it; the item only knows its type, the earnings
// bonus it was produced with, and its two looks (normal, boxed).
//
//   Item& apple = Item::Create(world, appleData, shop.MultiplayerValue(), &spot.GetTransform());
//
// Traps: GetItemData() is null until Init ran. The value multiplier is the bonus at production;
// selling uses the shop's current bonus instead.
class Item : public engine::Component {
public:
    struct Settings {
        engine::Ref<engine::Transform> normalVisual;
        engine::Ref<engine::Transform> boxVisual;
        // Alternative models of the normal look; Init shows exactly one of them.
        std::vector<engine::Ref<engine::GameObject>> visualVariations;
    };

    // The template every item of the type is copied from: an object named after the type's art
    // id, with a normal look holding one variation and a hidden box look.
    static engine::Prefab Template(const ItemData& itemData);
    // A fresh item of the type under `parent`, initialised.
    static Item& Create(engine::World& world, const ItemData& itemData, float valueMultiplier,
                        engine::Transform* parent);

    void Configure(Settings settings);
    // Runs once on a freshly created item.
    void Init(const ItemData& itemData, float valueMultiplier);

    const ItemData* GetItemData() const { return _itemData; }
    void SetItemData(const ItemData& itemData) { _itemData = &itemData; }
    float ValueMultiplier() const { return _valueMultiplier; }

    // Swap the look with a short scale animation.
    void UseBoxVisual();
    void UseNormalVisual();

protected:
    void OnDestroy() override;

private:
    static constexpr float kSwapSeconds = 0.1f;

    // Shrinks `from` away and grows `to` in, both over kSwapSeconds.
    void SwapVisual(engine::Transform* from, engine::Transform* to);
    void ShowOneVariation();

    Settings _settings;
    const ItemData* _itemData = nullptr;
    float _valueMultiplier = 1.0f;
};

}  // namespace farmshop
