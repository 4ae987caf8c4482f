/*
 * Checks the order in which CanvasWalk lists canvases and the objects under them. One walk is
 * reused for a series of scenes built in the same world: each scene is collected, its node names
 * are compared with the expected order, and its roots are switched off before the next is built.
 * Every scene also holds an object under no canvas and an inactive branch, which have to be absent
 * from the list.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/CanvasWalk.h"
#include "tests/engine/ui/UiFixture.h"

namespace engine {
namespace {

using Names = std::vector<std::string>;

struct OrderCase {
    const char* name;
    int orderOfA;
    bool nestedOverrides;
    // Without the override this value must have no effect: the first two cases set 9, yet N stays
    // between A1 and A2.
    int nestedOrder;
    Names expected;
};

class CanvasWalkTest : public UiFixture {};

TEST_F(CanvasWalkTest, OrdersBySortingOrderThenSceneOrderThenHierarchy) {
    // Canvas A holds A1, a nested canvas N with N1, then A2; canvas B after it holds B1.
    const std::vector<OrderCase> cases = {
        {"equal orders in scene order", 0, false, 9, {"A", "A1", "N", "N1", "A2", "B", "B1"}},
        {"higher order on top", 1, false, 9, {"B", "B1", "A", "A1", "N", "N1", "A2"}},
        {"override lifts the nested canvas", 0, true, 5, {"A", "A1", "A2", "B", "B1", "N", "N1"}},
        {"override, equal order: between", 0, true, 0, {"A", "A1", "A2", "N", "N1", "B", "B1"}},
        {"override, lower order: below", 0, true, -1, {"N", "N1", "A", "A1", "A2", "B", "B1"}},
    };
    CanvasWalk walk;
    for (const OrderCase& c : cases) {
        SCOPED_TRACE(c.name);
        RectTransform& loose = RectTransform::CreateObject(world, "Loose");
        MakeRect(loose, "UnderNoCanvas", {0, 0, 10, 10});
        RectTransform& a = MakeCanvas("A", c.orderOfA);
        MakeRect(a, "A1", {0, 0, 10, 10});
        RectTransform& off = MakeRect(a, "Inactive", {0, 0, 10, 10});
        MakeRect(off, "UnderInactive", {0, 0, 10, 10});
        // UnderInactive is not switched off itself; it has to drop out because its parent is
        // inactive.
        off.GetGameObject().SetActive(false);
        RectTransform& nested = MakeRect(a, "N", {0, 0, 10, 10});
        auto& nestedCanvas = nested.GetGameObject().AddComponent<Canvas>();
        nestedCanvas.SetOverrideSorting(c.nestedOverrides);
        nestedCanvas.SetSortingOrder(c.nestedOrder);
        MakeRect(nested, "N1", {0, 0, 10, 10});
        MakeRect(a, "A2", {0, 0, 10, 10});
        RectTransform& b = MakeCanvas("B", 0);
        MakeRect(b, "B1", {0, 0, 10, 10});

        // The walk still holds the previous scene's nodes here, so a Collect that kept them would
        // fail from the second case on.
        walk.Collect(world);
        Names names;
        for (const CanvasNode& node : walk.Nodes()) {
            names.push_back(node.object->Name());
        }
        EXPECT_EQ(names, c.expected);
        for (RectTransform* root : {&loose, &a, &b}) {
            root->GetGameObject().SetActive(false);
        }
    }
}

}  // namespace
}  // namespace engine
