/*
 * Exercises Slider, Toggle and ToggleGroup through their setters and through clicks sent by the
 * EventSystem. The slider tests look at the value that is kept, the events it raises and the
 * anchors of its fill. The toggle tests write each change into one journal shared by the toggles,
 * which makes the order of events between them visible.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/EventSystem.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "tests/engine/ui/UiFixture.h"

namespace engine {
namespace {

// Here set is the value asked for, value is what the slider keeps, and normalized is its position
// between min and max.
struct SliderCase {
    const char* name;
    float min;
    float max;
    bool wholeNumbers;
    float set;
    float value;
    float normalized;
};

class WidgetTest : public UiFixture {};

TEST_F(WidgetTest, SliderKeepsItsValueInRange) {
    // In the swapped range the position is (5 - 10) / (0 - 10) = 0.5. The empty range has no width
    // to divide by and reports 0. With whole numbers, 3.6 is first rounded to 4, so the position
    // is 0.4 and not 0.36.
    const std::vector<SliderCase> cases = {
        {"inside", 0, 10, false, 2.5f, 2.5f, 0.25f}, {"above", 0, 10, false, 12, 10, 1},
        {"below", 0, 10, false, -1, 0, 0},           {"rounded", 0, 10, true, 3.6f, 4, 0.4f},
        {"swapped range", 10, 0, false, 5, 5, 0.5f}, {"empty range", 3, 3, false, 7, 3, 0},
    };
    for (const SliderCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto& slider = world.CreateGameObject(c.name).AddComponent<Slider>();
        slider.SetMaxValue(c.max);
        slider.SetMinValue(c.min);
        slider.SetWholeNumbers(c.wholeNumbers);
        slider.SetValue(c.set);
        EXPECT_FLOAT_EQ(slider.Value(), c.value);
        EXPECT_FLOAT_EQ(slider.NormalizedValue(), c.normalized);
    }
}

TEST_F(WidgetTest, SliderRaisesValueChangedOnlyWhenTheValueChanges) {
    RectTransform& fill = MakeRect(MakeCanvas("Canvas"), "Fill", {0, 0, 100, 10});
    auto& slider = fill.GetGameObject().AddComponent<Slider>();
    slider.SetFillRect(&fill);
    std::vector<float> changes;
    slider.ValueChangedEvent.Subscribe([&changes](float value) { changes.push_back(value); });
    slider.SetMaxValue(200);
    slider.SetValue(150);
    slider.SetValue(150);
    slider.SetValueWithoutNotify(50);
    // Lowering the maximum pulls the silent 50 down to 20, which is a change and raises the event.
    // The repeated 150 and the call without notify add nothing to the list.
    slider.SetMaxValue(20);
    EXPECT_EQ(changes, (std::vector<float>{150, 20}));
    EXPECT_EQ(fill.AnchorMax().x, 1.0f);
    slider.SetValue(5);
    // The fill follows the position in the new range: 5 / 20 = 0.25.
    EXPECT_EQ(fill.AnchorMax().x, 0.25f);
    EXPECT_EQ(fill.AnchorMin().x, 0.0f);
}

class ToggleGroupTest : public UiFixture {
protected:
    // The name is captured by value because the callback outlives this call. It subscribes before
    // joining the group, so a change caused by joining would be journalled too.
    Toggle& MakeToggle(const std::string& name, float x) {
        RectTransform& rect = MakeImage(*canvas, name, {x, 0, 100, 100});
        auto& toggle = rect.GetGameObject().AddComponent<Toggle>();
        toggle.ValueChangedEvent.Subscribe(
            [this, name](bool on) { journal.push_back(name + (on ? " on" : " off")); });
        toggle.SetGroup(&group);
        return toggle;
    }

    RectTransform* canvas = &MakeCanvas("Canvas");
    // The group sits on the canvas object, so it remains when a toggle is destroyed.
    ToggleGroup& group = canvas->GetGameObject().AddComponent<ToggleGroup>();
    EventSystem& events = world.Module<EventSystem>();
    std::vector<std::string> journal;
};

TEST_F(ToggleGroupTest, SwitchingOneOnSwitchesTheOthersOffFirst) {
    Toggle& a = MakeToggle("a", 0);
    Toggle& b = MakeToggle("b", 100);
    a.SetIsOn(true);
    // Toggle b covers x from 100 to 200, so this hits its middle.
    events.Click({150, 50});
    EXPECT_FALSE(a.IsOn());
    EXPECT_TRUE(b.IsOn());
    // The old toggle reports off before the new one reports on, so a listener does not hear of two
    // being on.
    EXPECT_EQ(journal, (std::vector<std::string>{"a on", "a off", "b on"}));
}

TEST_F(ToggleGroupTest, KeepsOneOnUnlessSwitchOffIsAllowed) {
    Toggle& a = MakeToggle("a", 0);
    a.SetIsOn(true);
    // This click would switch off the only toggle that is on, so the group refuses it until
    // switching off is allowed.
    events.Click({50, 50});
    EXPECT_TRUE(a.IsOn());
    group.SetAllowSwitchOff(true);
    events.Click({50, 50});
    EXPECT_FALSE(a.IsOn());
    EXPECT_FALSE(group.AnyTogglesOn());
}

TEST_F(ToggleGroupTest, NonInteractableToggleIgnoresClicks) {
    Toggle& a = MakeToggle("a", 0);
    a.SetInteractable(false);
    events.Click({50, 50});
    EXPECT_FALSE(a.IsOn());
    EXPECT_TRUE(journal.empty());
}

TEST_F(ToggleGroupTest, DestroyedToggleLeavesTheGroup) {
    Toggle& a = MakeToggle("a", 0);
    Toggle& b = MakeToggle("b", 100);
    a.SetIsOn(true);
    world.Destroy(a.GetGameObject());
    world.Tick(0.1f);
    // The toggle was on when it was destroyed, so a group that still counted it would answer true.
    EXPECT_FALSE(group.AnyTogglesOn());
    b.SetIsOn(true);
    EXPECT_TRUE(group.AnyTogglesOn());
}

}  // namespace
}  // namespace engine
