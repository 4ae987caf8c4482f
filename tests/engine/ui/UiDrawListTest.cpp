/*
 * Checks the list of graphics that is collected from the world before drawing: which ones appear,
 * in what order, and with what alpha, rectangle and scale. Order is compared through object names,
 * so each graphic under test gets a name of its own. The helpers collect afresh on each call,
 * which lets a test change the scene and simply ask again.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiDrawList.h"
#include "tests/engine/ui/UiFixture.h"

namespace engine {
namespace {

using Names = std::vector<std::string>;

// Shares one list between the helpers, so that repeated collecting into the same list is tested
// along the way.
class UiDrawListTest : public UiFixture {
protected:
    // Lists the names back to front: the first is drawn first and ends up underneath.
    Names DrawOrder() {
        list.Collect(world);
        Names names;
        for (const UiDrawItem& item : list.Items()) {
            names.push_back(item.graphic->GetGameObject().Name());
        }
        return names;
    }

    // The result refers to an item of the shared list, so finish reading it before the next call
    // collects again.
    const UiDrawItem& ItemOf(const std::string& name) {
        list.Collect(world);
        for (const UiDrawItem& item : list.Items()) {
            if (item.graphic->GetGameObject().Name() == name) {
                return item;
            }
        }
        // This records the failure without leaving the function, so a reference must still be
        // returned. The static item outlives the call.
        ADD_FAILURE() << name << " is not drawn";
        static const UiDrawItem none;
        return none;
    }

    UiDrawList list;
};

TEST_F(UiDrawListTest, DrawsParentsBeforeChildrenAndEarlierSiblingsFirst) {
    RectTransform& canvas = MakeCanvas("Canvas");
    RectTransform& a = MakeImage(canvas, "A", {0, 0, 200, 200});
    MakeImage(a, "A1", {0, 0, 50, 50});
    MakeImage(a, "A2", {0, 0, 50, 50});
    MakeImage(canvas, "B", {0, 0, 50, 50});
    EXPECT_EQ(DrawOrder(), (Names{"A", "A1", "A2", "B"}));
    // Moving A takes its children along, as a subtree is drawn in one piece.
    a.GetTransform().SetAsLastSibling();
    EXPECT_EQ(DrawOrder(), (Names{"B", "A", "A1", "A2"}));
}

TEST_F(UiDrawListTest, DrawsCanvasesBySortingOrderThenSceneOrder) {
    MakeImage(MakeCanvas("High", 5), "OnHigh", {0, 0, 10, 10});
    MakeImage(MakeCanvas("Low", 0), "OnLow", {0, 0, 10, 10});
    MakeImage(MakeCanvas("Lowest", -2), "OnLowest", {0, 0, 10, 10});
    MakeImage(MakeCanvas("LowToo", 0), "OnLowToo", {0, 0, 10, 10});
    // Low and LowToo share order 0 and keep the order in which they were created; the negative
    // order goes below both.
    EXPECT_EQ(DrawOrder(), (Names{"OnLowest", "OnLow", "OnLowToo", "OnHigh"}));
}

TEST_F(UiDrawListTest, DrawsInTheReverseOrderOfRaycastHits) {
    RectTransform& top = MakeCanvas("Top", 3);
    RectTransform& bottom = MakeCanvas("Bottom", 1);
    MakeImage(MakeImage(top, "T", {0, 0, 10, 10}), "T1", {0, 0, 10, 10});
    MakeImage(bottom, "B", {0, 0, 10, 10});
    RectTransform& nested = MakeRect(bottom, "Nested", {0, 0, 10, 10});
    Canvas& nestedCanvas = nested.GetGameObject().AddComponent<Canvas>();
    MakeImage(nested, "N", {0, 0, 10, 10});
    MakeImage(bottom, "AfterNested", {0, 0, 10, 10});
    // Bottom has order 1 and Top 3, so all of Bottom comes first, although Top was created
    // earlier.
    EXPECT_EQ(DrawOrder(), (Names{"B", "N", "AfterNested", "T", "T1"}))
        << "a nested canvas draws in its parent's order";
    nestedCanvas.SetOverrideSorting(true);
    nestedCanvas.SetSortingOrder(5);
    // With order 5 the nested canvas leaves its place between B and AfterNested and goes above
    // Top's 3.
    EXPECT_EQ(DrawOrder(), (Names{"B", "AfterNested", "T", "T1", "N"}))
        << "one that overrides sorting takes its own place";
}

TEST_F(UiDrawListTest, SkipsWhatIsHiddenAndWhatIsOutsideCanvases) {
    RectTransform& canvas = MakeCanvas("Canvas");
    MakeImage(canvas, "Shown", {0, 0, 10, 10});
    RectTransform& off = MakeImage(canvas, "Inactive", {0, 0, 10, 10});
    MakeImage(off, "UnderInactive", {0, 0, 10, 10});
    // Deactivating the object hides its child too, though the child itself stays active.
    off.GetGameObject().SetActive(false);
    MakeImage(canvas, "Disabled", {0, 0, 10, 10})
        .GetGameObject()
        .GetComponent<Image>()
        ->SetEnabled(false);
    RectTransform& hiddenCanvas = MakeCanvas("HiddenCanvas");
    MakeImage(hiddenCanvas, "OnHiddenCanvas", {0, 0, 10, 10});
    // A disabled canvas hides the graphics on it, while its object remains active.
    hiddenCanvas.GetGameObject().GetComponent<Canvas>()->SetEnabled(false);
    // Created without a parent, so its image has no canvas above it.
    RectTransform& loose = RectTransform::CreateObject(world, "Loose");
    loose.GetGameObject().AddComponent<Image>();
    EXPECT_EQ(DrawOrder(), (Names{"Shown"}));
}

TEST_F(UiDrawListTest, MultipliesCanvasGroupAlphasAndDropsInvisibleSubtrees) {
    RectTransform& canvas = MakeCanvas("Canvas");
    RectTransform& panel = MakeImage(canvas, "Panel", {0, 0, 100, 100});
    panel.GetGameObject().AddComponent<CanvasGroup>().SetAlpha(0.5f);
    RectTransform& inner = MakeImage(panel, "Inner", {0, 0, 10, 10});
    inner.GetGameObject().AddComponent<CanvasGroup>().SetAlpha(0.5f);
    RectTransform& fresh = MakeImage(inner, "Fresh", {0, 0, 10, 10});
    auto& freshGroup = fresh.GetGameObject().AddComponent<CanvasGroup>();
    // Without this the alpha would be 0.5 * 0.5 * 0.8 = 0.2 instead of 0.8.
    freshGroup.SetIgnoreParentGroups(true);
    freshGroup.SetAlpha(0.8f);
    RectTransform& gone = MakeImage(canvas, "Gone", {0, 0, 10, 10});
    gone.GetGameObject().AddComponent<CanvasGroup>().SetAlpha(0.0f);
    MakeImage(gone, "UnderGone", {0, 0, 10, 10});

    EXPECT_FLOAT_EQ(ItemOf("Panel").groupAlpha, 0.5f);
    // Panel's 0.5 times its own 0.5.
    EXPECT_FLOAT_EQ(ItemOf("Inner").groupAlpha, 0.25f);
    EXPECT_FLOAT_EQ(ItemOf("Fresh").groupAlpha, 0.8f);
    // Gone has alpha 0, so neither it nor the image under it is listed.
    EXPECT_EQ(DrawOrder(), (Names{"Panel", "Inner", "Fresh"}));
}

TEST_F(UiDrawListTest, GivesScreenRectanglesAndPixelScaleOfTheCanvas) {
    world.GetScreen().Resize(540, 960);  // half the reference resolution: scale factor 0.5
    RectTransform& canvas = MakeCanvas("Canvas");
    RectTransform& panel = MakeImage(canvas, "Panel", {100, 200, 300, 400});
    panel.GetTransform().SetLocalScale({2.0f, 2.0f, 1.0f});
    MakeImage(panel, "Child", {10, 20, 30, 40});
    const UiDrawItem& panelItem = ItemOf("Panel");
    // The position is halved by the canvas scale: (100, 200) becomes (50, 100). The size is halved
    // and then doubled by the local scale, so it stays 300 by 400. The pivot at the bottom left
    // keeps that corner in place.
    EXPECT_EQ(panelItem.screenRect, (Rect{50, 100, 300, 400}));
    EXPECT_FLOAT_EQ(panelItem.pixelsPerUnit, 1.0f);
    const UiDrawItem& child = ItemOf("Child");
    // The parent's net scale is 0.5 * 2 = 1, so the child's offset adds unchanged: 50 + 10 = 60
    // and 100 + 20 = 120.
    EXPECT_EQ(child.screenRect, (Rect{60, 120, 30, 40}));
    EXPECT_EQ(child.screenRect, child.graphic->GetComponent<RectTransform>()->ScreenRect())
        << "the same rectangle RectTransform reports";
}

TEST_F(UiDrawListTest, KeepsComponentOrderOfGraphicsOnOneObject) {
    RectTransform& canvas = MakeCanvas("Canvas");
    RectTransform& both = MakeImage(canvas, "Both", {0, 0, 10, 10});
    auto& label = both.GetGameObject().AddComponent<Label>();
    list.Collect(world);
    // MakeImage added the image first, so the label added afterwards is the second item and is
    // drawn over it.
    ASSERT_EQ(list.Items().size(), 2u);
    EXPECT_EQ(list.Items()[1].graphic, &label);
}

}  // namespace
}  // namespace engine
