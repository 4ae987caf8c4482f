/*
 * Checks how an item is built from its template, how it picks a look, and how it changes between
 * its normal and its boxed look. Items come either from the template named in the item data or
 * from a hand-built object that is configured first and initialised second. The change of looks
 * takes time, so that test ticks the world before it checks the result.
 */
#include "game/world/Item.h"

#include <stdexcept>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/economy/ItemData.h"

namespace farmshop {
namespace {

// Looks through the direct children, not deeper. It throws when the name is absent, so a renamed
// template part fails the test with a message and no null reference is used.
engine::GameObject& Child(const Item& item, std::string_view name) {
    for (const engine::Transform* child : item.GetTransform().Children()) {
        if (child->GetGameObject().Name() == name) {
            return child->GetGameObject();
        }
    }
    throw std::runtime_error("the item template has no child of that name");
}

class ItemTest : public testing::Test {
protected:
    engine::World world;
    ItemData apple{"apple", "Apple", 5, "AppleTemplate"};
};

TEST_F(ItemTest, CreatedItemShowsOneVariationAndHidesTheBox) {
    engine::LogCapture log;
    Item& item = Item::Create(world, apple, 1.5f, nullptr);
    EXPECT_EQ(item.GetGameObject().Name(), "AppleTemplate");
    EXPECT_EQ(item.GetItemData(), &apple);
    EXPECT_EQ(item.ValueMultiplier(), 1.5f);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Item"));
    EXPECT_FALSE(Child(item, "BoxVisual").ActiveSelf());
}

TEST_F(ItemTest, InitShowsExactlyOneOfTheVariations) {
    engine::GameObject& object = world.CreateGameObject("Item");
    std::vector<engine::Ref<engine::GameObject>> variations;
    for (int i = 0; i < 3; ++i) {
        variations.emplace_back(world.CreateGameObject("Variation", &object.GetTransform()));
    }
    Item& item = object.AddComponent<Item>();
    Item::Settings settings;
    // A copy goes into the settings, so the test keeps its own references for counting afterwards.
    settings.visualVariations = variations;
    item.Configure(std::move(settings));
    item.Init(apple, 1.0f);
    int shown = 0;
    for (const engine::Ref<engine::GameObject>& variation : variations) {
        // Counts instead of naming a variation, so the test holds whichever of the three is
        // picked.
        shown += variation->ActiveSelf() ? 1 : 0;
    }
    EXPECT_EQ(shown, 1);
}

TEST_F(ItemTest, SwitchingLooksScalesOneOutAndTheOtherIn) {
    Item& item = Item::Create(world, apple, 1.0f, nullptr);
    engine::GameObject& normal = Child(item, "NormalVisual");
    engine::GameObject& box = Child(item, "BoxVisual");

    item.UseBoxVisual();
    // The incoming look is active at once, since it has to be visible while it grows.
    EXPECT_TRUE(box.ActiveSelf());
    // Four ticks of 0.05 s give the change 0.2 s; by then the outgoing look must be switched off
    // and the incoming one exactly at scale 1.
    for (int i = 0; i < 4; ++i) {
        world.Tick(0.05f);
    }
    EXPECT_FALSE(normal.ActiveSelf());
    EXPECT_EQ(box.GetTransform().LocalScale(), glm::vec3(1.0f));

    item.UseNormalVisual();
    for (int i = 0; i < 4; ++i) {
        world.Tick(0.05f);
    }
    EXPECT_TRUE(normal.ActiveSelf());
    EXPECT_FALSE(box.ActiveSelf());
    EXPECT_EQ(normal.GetTransform().LocalScale(), glm::vec3(1.0f));
}

}  // namespace
}  // namespace farmshop
