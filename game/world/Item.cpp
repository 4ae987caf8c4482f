/*
 * Builds an item's object tree from its type data and switches between its normal and boxed looks
 * with scale tweens. Create instantiates the Template, whose builder attaches the component and
 * passes the visuals to Configure; Init then stores the type and picks the model to show.
 * Configure must come before Init, which works on the visuals it stored.
 */
#include "game/world/Item.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/motion/TweenSystem.h"
#include "game/economy/ItemData.h"
#include "game/world/Looks.h"

namespace farmshop {

engine::Prefab Item::Template(const ItemData& itemData) {
    // A type without a template of its own uses its id as the art id.
    const std::string& art =
        itemData.ItemTemplate().empty() ? itemData.Id() : itemData.ItemTemplate();
    // The art and type ids are captured by value, so the builder keeps no reference to itemData.
    return engine::Prefab(art, [art, id = itemData.Id()](engine::GameObject& root) {
        engine::World& world = root.GetWorld();
        engine::GameObject& normal = world.CreateGameObject("NormalVisual", &root.GetTransform());
        engine::GameObject& variation = world.CreateGameObject(art, &normal.GetTransform());
        Looks::Item(variation, id);
        engine::GameObject& box = world.CreateGameObject("BoxVisual", &root.GetTransform());
        Looks::Item(box, "crate");
        root.AddComponent<Item>().Configure(
            {normal.GetTransform(), box.GetTransform(), {variation}});
    });
}

Item& Item::Create(engine::World& world, const ItemData& itemData, float valueMultiplier,
                   engine::Transform* parent) {
    engine::GameObject& object = world.Instantiate(Template(itemData), parent);
    // Dereferenced without a check because the template's builder adds this component.
    Item& item = *object.GetComponent<Item>();
    item.Init(itemData, valueMultiplier);
    return item;
}

void Item::Configure(Settings settings) {
    _settings = std::move(settings);
}

void Item::Init(const ItemData& itemData, float valueMultiplier) {
    // Only the address is kept, so the type data must outlive the item.
    _itemData = &itemData;
    _valueMultiplier = valueMultiplier;
    engine::Log::Info("Item");
    if (engine::Transform* box = _settings.boxVisual.Get()) {
        box->GetGameObject().SetActive(false);
    }
    ShowOneVariation();
}

void Item::ShowOneVariation() {
    // Everything is switched off first, so the single pick below is the only model left showing.
    for (const engine::Ref<engine::GameObject>& variation : _settings.visualVariations) {
        if (engine::GameObject* object = variation.Get()) {
            object->SetActive(false);
        }
    }
    if (_settings.visualVariations.empty()) {
        return;
    }
    const int count = static_cast<int>(_settings.visualVariations.size());
    // The index relies on Range excluding its upper bound: three variations give 0, 1 or 2. The
    // early return above keeps an empty list from being indexed.
    if (engine::GameObject* shown =
            _settings.visualVariations[engine::Random::Global().Range(0, count)].Get()) {
        shown->SetActive(true);
    }
}

void Item::UseBoxVisual() {
    SwapVisual(_settings.normalVisual.Get(), _settings.boxVisual.Get());
}

void Item::UseNormalVisual() {
    SwapVisual(_settings.boxVisual.Get(), _settings.normalVisual.Get());
}

void Item::SwapVisual(engine::Transform* from, engine::Transform* to) {
    engine::TweenSystem& tweens = engine::TweenSystem::Of(*this);
    if (from != nullptr) {
        // Held as a ref because the callback runs after the shrink, when the object may already be
        // gone. Deactivating it any earlier would cut the animation short.
        engine::Ref<engine::GameObject> hidden = from->GetGameObject();
        tweens.Scale(*from, 0.0f, kSwapSeconds).OnComplete([hidden] {
            if (engine::GameObject* object = hidden.Get()) {
                object->SetActive(false);
            }
        });
    }
    if (to != nullptr) {
        to->GetGameObject().SetActive(true);
        // Starts from nothing and ends at scale 1 whatever the visual's scale was before, so a
        // visual's resting scale has to be 1.
        to->SetLocalScale(glm::vec3(0.0f));
        tweens.Scale(*to, 1.0f, kSwapSeconds);
    }
}

void Item::OnDestroy() {
    engine::TweenSystem& tweens = engine::TweenSystem::Of(*this);
    // The item's own transform is included because its holder animates it, as ItemStack does with
    // its jumps. A tween left running would go on targeting a destroyed transform.
    tweens.Kill(GetTransform());
    for (const engine::Ref<engine::Transform>& visual :
         {_settings.normalVisual, _settings.boxVisual}) {
        if (engine::Transform* transform = visual.Get()) {
            tweens.Kill(*transform);
        }
    }
}

}  // namespace farmshop
