#include <gtest/gtest.h>

#include <set>
#include <tuple>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "game/world/CashStack.h"
#include "game/world/FrontDeskSellSpot.h"
#include "game/world/HRSpot.h"
#include "game/world/ShopDepotSpot.h"
#include "game/world/SiphonSpot.h"
#include "game/world/StorageSpot.h"
#include "game/world/UpgradeSpot.h"
#include "tests/game/scene/FarmSceneTest.h"

namespace farmshop {
namespace {

class GameSceneLooksTest : public FarmSceneTest {
protected:
    // The colour of the light centre of the pad on the first object holding T.
    template <class T>
    glm::vec4 PadCentre() {
        const T* spot = world->FindFirstObjectByType<T>(true);
        EXPECT_NE(spot, nullptr);
        std::vector<engine::MeshRenderer*> parts;
        spot->GetGameObject().GetComponents(parts);
        std::vector<glm::vec4> discs;
        for (const engine::MeshRenderer* part : parts) {
            if (part->Mesh() == engine::MeshKind::Disc) {
                discs.push_back(part->Colour());
            }
        }
        EXPECT_EQ(discs.size(), 2u) << "a pad is a rim and a centre";
        return discs.empty() ? glm::vec4(0.0f) : discs.back();
    }
};

TEST_F(GameSceneLooksTest, EveryDecorationIsDrawnWhereTheMapPutsItAndStopsNoOne) {
    StartSession();
    const engine::GameObject* ground = world->Find("Ground");
    ASSERT_NE(ground, nullptr);
    ASSERT_FALSE(layout->decorations.empty());
    std::size_t found = 0;
    for (const engine::Transform* child : ground->GetTransform().Children()) {
        const engine::GameObject& object = child->GetGameObject();
        if (!object.Name().starts_with("Decoration ")) {
            continue;
        }
        const LayoutDecoration& decoration = layout->decorations.at(found++);
        EXPECT_LT(glm::distance(child->Position(), decoration.position), 1e-4f) << object.Name();
        EXPECT_NE(object.GetComponent<engine::MeshRenderer>(), nullptr) << object.Name();
        // A collider would change where people walk, and with it every run's outcome.
        EXPECT_EQ(object.GetComponentInChildren<engine::Collider>(true), nullptr) << object.Name();
    }
    EXPECT_EQ(found, layout->decorations.size());
    EndSession();
}

TEST_F(GameSceneLooksTest, EachKindOfPadHasItsOwnColour) {
    StartSession();
    const std::vector<glm::vec4> centres = {
        PadCentre<SiphonSpot>(),    PadCentre<StorageSpot>(),
        PadCentre<ShopDepotSpot>(), PadCentre<FrontDeskSellSpot>(),
        PadCentre<CashStack>(),     PadCentre<UpgradeSpot>(),
        PadCentre<HRSpot>()};
    std::set<std::tuple<float, float, float>> distinct;
    for (const glm::vec4& colour : centres) {
        distinct.emplace(colour.r, colour.g, colour.b);
    }
    EXPECT_EQ(distinct.size(), centres.size());
    EndSession();
}

}  // namespace
}  // namespace farmshop
