// A gamepad's focus moving over a panel of buttons by their places on screen, and the press.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/FocusNavigation.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Toggle.h"
#include "tests/engine/ui/UiFixture.h"

namespace engine {
namespace {

// A selectable with no click handling of its own, used to show what Submit returns when there is
// nothing to click.
class PlainSelectable : public Selectable {};

// A 1080x1920 screen: a close button at the top right, a row of A, a disabled one and B, a
// hidden one under A, F down to the right of A, E far straight below A, one above the screen
// and a background button over everything.
class FocusNavigationTest : public UiFixture {
protected:
    FocusNavigationTest() {
        Button& background = Add("Background", {0, 0, 1080, 1920});
        // It covers the whole screen, so as a choice it would compete with every real button; not
        // being navigable keeps it out of the list.
        background.SetNavigable(false);
        close = &Add("Close", {860, 1700, 120, 120});
        a = &Add("A", {100, 1000, 300, 150});
        Add("Disabled", {420, 1000, 200, 150}).SetInteractable(false);
        b = &Add("B", {650, 1000, 300, 150});
        Add("Hidden", {100, 800, 300, 150}).GetGameObject().SetActive(false);
        f = &Add("F", {450, 750, 200, 120});
        e = &Add("E", {100, 300, 300, 150});
        Add("Above the screen", {100, 2000, 300, 150});
        world.Tick(0.0f);
    }
    // Each button becomes a child of the panel in the order of the calls, and the collected
    // choices are expected in that same order.
    Button& Add(const std::string& name, Rect rect) {
        return MakeImage(panel, name, rect).GetGameObject().AddComponent<Button>();
    }
    std::vector<Selectable*> Choices() {
        std::vector<Selectable*> choices;
        CollectSelectables(panel.GetGameObject(), choices);
        return choices;
    }

    RectTransform& panel = MakeCanvas("Panel");
    Button* close = nullptr;
    Button* a = nullptr;
    Button* b = nullptr;
    Button* e = nullptr;
    Button* f = nullptr;
};

TEST_F(FocusNavigationTest,
       ChoicesAreTheUsableButtonsOnScreenOrInAListAndTheFirstIsTheTopLeftMost) {
    const std::vector<Selectable*> choices = Choices();
    EXPECT_EQ(choices, (std::vector<Selectable*>{close, a, b, f, e}));
    // Height decides before the left edge: y grows upwards, so Close at 1700 comes before A at
    // 1000 although A lies further left.
    EXPECT_EQ(FirstSelectable(choices), close);
    // A and B share y 1000, so x 100 wins over 650. The arguments are in reverse, which shows that
    // list order does not decide.
    EXPECT_EQ(FirstSelectable({e, b, a}), a) << "level with B, further left";
    EXPECT_EQ(FirstSelectable({}), nullptr);

    // The row lies 500 below its list and so off the screen, but an enclosing ScrollView makes it
    // count. The button above the screen has no such parent and is left out.
    RectTransform& list = MakeRect(panel, "List", {0, 0, 1080, 200});
    list.GetGameObject().AddComponent<ScrollView>();
    Button& below = MakeImage(list, "Row below the screen", {0, -500, 300, 100})
                        .GetGameObject()
                        .AddComponent<Button>();
    EXPECT_TRUE(IsSelectableUnder(panel.GetGameObject(), below)) << "its list scrolls to it";

    EXPECT_TRUE(IsSelectableUnder(panel.GetGameObject(), *a));
    a->GetGameObject().SetActive(false);
    EXPECT_FALSE(IsSelectableUnder(panel.GetGameObject(), *a));
    // B is still usable here; it fails only because it does not lie under the given root.
    EXPECT_FALSE(IsSelectableUnder(MakeCanvas("Elsewhere").GetGameObject(), *b));
}

// Going down from A, F is nearer, with a gap of 130 from 1000 to its top at 870, against 550 to
// the top of E at 450. E wins because it spans the same 100 to 400 across as A, while F starts at
// 450. Going down from Close, B is chosen, as its 650 to 950 overlaps Close's 860 to 980. With
// nothing ahead the result is null, without wrapping round.
TEST_F(FocusNavigationTest, TheNeighbourIsTheNearestAheadPreferringStraightAhead) {
    struct Case {
        const char* what;
        Selectable* from;
        NavigationDirection direction;
        Selectable* to;
    };
    const Case cases[] = {
        {"past the disabled one", a, NavigationDirection::Right, b},
        {"back", b, NavigationDirection::Left, a},
        {"straight below over nearer but aside", a, NavigationDirection::Down, e},
        {"up again", e, NavigationDirection::Up, a},
        {"not off the screen", a, NavigationDirection::Up, close},
        {"the row under the close button", close, NavigationDirection::Down, b},
        {"nothing further", b, NavigationDirection::Right, nullptr},
        {"nothing above the top", close, NavigationDirection::Up, nullptr},
    };
    const std::vector<Selectable*> choices = Choices();
    for (const Case& c : cases) {
        EXPECT_EQ(FindNeighbour(choices, *c.from, c.direction), c.to) << c.what;
    }
}

TEST_F(FocusNavigationTest, SubmitTapsTheWidget) {
    int clicks = 0;
    a->ClickEvent.Subscribe([&clicks] { ++clicks; });
    // A press shrinks a button, so an unchanged scale afterwards shows that Submit also released
    // it.
    const glm::vec3 scale = a->GetTransform().LocalScale();
    EXPECT_TRUE(Submit(*a));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(a->GetTransform().LocalScale(), scale) << "pressed and released";

    a->SetInteractable(false);
    // Only the count is checked: it stays at 1 because a locked button raises no event.
    Submit(*a);
    EXPECT_EQ(clicks, 1);

    Toggle& toggle =
        MakeImage(panel, "Toggle", {100, 100, 80, 80}).GetGameObject().AddComponent<Toggle>();
    // Comparing with the earlier state keeps the check independent of whether a toggle starts on
    // or off.
    const bool wasOn = toggle.IsOn();
    EXPECT_TRUE(Submit(toggle));
    EXPECT_NE(toggle.IsOn(), wasOn);

    auto& plain = MakeRect(panel, "Plain", {300, 100, 80, 80})
                      .GetGameObject()
                      .AddComponent<PlainSelectable>();
    EXPECT_FALSE(Submit(plain)) << "nothing to click";
}

}  // namespace
}  // namespace engine
