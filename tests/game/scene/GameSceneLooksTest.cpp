/*
 * Starts the farm scene and checks how its objects look and where they stand by reading the mesh
 * renderers' kind, offset, scale and colour; no picture is drawn. Several tests compare the
 * objects in the world with the shared layout the scene was built from, so a change of the map
 * data moves both sides together. The pad checks depend on the order of the renderers on a pad's
 * object, which is rim, centre, then icon. The remaining tests guard walking: decorations and
 * props carry no collider, props keep their distance from walked paths, and the checkout stand
 * stays within its footprint.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "game/presentation/ShopNameBoard.h"
#include "game/scene/MapManager.h"
#include "game/world/BuildSiphon.h"
#include "game/world/CashStack.h"
#include "game/world/FrontDeskSellSpot.h"
#include "game/world/HRSpot.h"
#include "game/world/ShopBuilder.h"
#include "game/world/ShopDepotSpot.h"
#include "game/world/ShopManager.h"
#include "game/world/ShopProps.h"
#include "game/world/SiphonSpot.h"
#include "game/world/StorageSpot.h"
#include "game/world/UpgradeSpot.h"
#include "tests/game/scene/FarmSceneTest.h"

namespace farmshop {
namespace {

// PadParts reports a missing or malformed pad as a failure and returns an empty list, which
// PadCentre and ExpectIconOnPad both accept, so one bad pad does not stop the checks of the
// others.
class GameSceneLooksTest : public FarmSceneTest {
protected:
    // The parts of the pad on the first object holding T: its rim and light centre come first,
    // then the icon lying on it.
    template <class T>
    std::vector<engine::MeshRenderer*> PadParts() {
        // Inactive objects count too, and the first object found stands for its whole kind.
        const T* spot = world->FindFirstObjectByType<T>(true);
        EXPECT_NE(spot, nullptr);
        std::vector<engine::MeshRenderer*> parts;
        if (spot != nullptr) {
            spot->GetGameObject().GetComponents(parts);
        }
        // The size is tested first, so a list shorter than two is not indexed.
        const bool pad = parts.size() >= 2 && parts[0]->Mesh() == engine::MeshKind::Disc &&
                         parts[1]->Mesh() == engine::MeshKind::Disc;
        EXPECT_TRUE(pad) << "a pad is a rim and a centre";
        return pad ? parts : std::vector<engine::MeshRenderer*>{};
    }
    template <class T>
    glm::vec4 PadCentre() {
        const std::vector<engine::MeshRenderer*> parts = PadParts<T>();
        // Two missing pads would both give this same zero colour, which also lowers the count of
        // distinct colours.
        return parts.empty() ? glm::vec4(0.0f) : parts[1]->Colour();
    }
    // Every part after the pad's own lies on its light centre, above it and inside its rim.
    void ExpectIconOnPad(const std::vector<engine::MeshRenderer*>& parts, const char* pad) {
        // Guards parts[1] below as well. The ASSERT returns from this helper alone, so the test
        // goes on to its next pad.
        ASSERT_GT(parts.size(), 2u) << pad << " has no icon";
        const engine::MeshRenderer& centre = *parts[1];
        // The disc's scale is its diameter.
        const float radius = centre.Scale().x * 0.5f;
        for (std::size_t i = 2; i < parts.size(); ++i) {
            const engine::MeshRenderer& part = *parts[i];
            const glm::vec2 across{part.Offset().x, part.Offset().z};
            // How far the part extends from the middle of the pad: the distance of its centre on
            // the ground plane plus half its longer side. An offset of 0.3 and 0.4 with sides of
            // 0.2 and 0.1 reaches 0.5 + 0.1 = 0.6.
            const float reach =
                glm::length(across) + std::max(part.Scale().x, part.Scale().z) * 0.5f;
            EXPECT_LE(reach, radius) << pad << " part " << i << " spills off the pad";
            EXPECT_GT(part.Offset().y, centre.Offset().y) << pad << " part " << i << " is under it";
        }
    }
};

TEST_F(GameSceneLooksTest, EveryDecorationIsDrawnWhereTheMapPutsItAndStopsNoOne) {
    StartSession();
    const engine::GameObject* ground = world->Find("Ground");
    ASSERT_NE(ground, nullptr);
    // With an empty list in the map the loop would have nothing to compare and the test would
    // pass.
    ASSERT_FALSE(layout->decorations.empty());
    std::size_t found = 0;
    for (const engine::Transform* child : ground->GetTransform().Children()) {
        const engine::GameObject& object = child->GetGameObject();
        if (!object.Name().starts_with("Decoration ")) {
            continue;
        }
        // The nth decoration under the ground is matched with the nth in the map, so their order
        // must agree. If the scene holds more than the map, at() throws.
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
    // Alpha is left out, so two pads that differ in transparency alone count as the same colour.
    std::set<std::tuple<float, float, float>> distinct;
    for (const glm::vec4& colour : centres) {
        distinct.emplace(colour.r, colour.g, colour.b);
    }
    // A repeated colour is stored once: seven pads of which two look alike give six entries.
    EXPECT_EQ(distinct.size(), centres.size());
    EndSession();
}

TEST_F(GameSceneLooksTest, EachPadButAStoragesCarriesTheIconOfItsJob) {
    StartSession();
    ExpectIconOnPad(PadParts<SiphonSpot>(), "payment");
    ExpectIconOnPad(PadParts<ShopDepotSpot>(), "depot");
    ExpectIconOnPad(PadParts<FrontDeskSellSpot>(), "front desk");
    ExpectIconOnPad(PadParts<CashStack>(), "cash pile");
    ExpectIconOnPad(PadParts<UpgradeSpot>(), "upgrade desk");
    ExpectIconOnPad(PadParts<HRSpot>(), "hiring desk");
    EndSession();
}

TEST_F(GameSceneLooksTest, EveryShopHangsItsNameOverItsDoorOnceBuilt) {
    StartSession();
    // A multiset keeps duplicates, so a name hung on two boards counts 2 and fails below.
    std::multiset<std::string> names;
    for (const ShopNameBoard* board : world->FindObjectsByType<ShopNameBoard>(true)) {
        names.insert(board->Widgets().nameText->Text());
    }
    // Holds at most true and false. A size of 2 at the end proves that the board was checked on
    // both a built and an unbuilt shop.
    std::set<bool> seen;
    for (const engine::Ref<ShopManager>& ref : Session().GetMapManager()->Shops()) {
        const ShopManager& shop = *ref.Get();
        const std::string& name = shop.GetShopData()->ShopName();
        EXPECT_EQ(names.count(name), 1u) << name;
        ASSERT_NE(shop.NameBoard(), nullptr) << name;
        EXPECT_EQ(shop.NameBoard()->GetGameObject().ActiveInHierarchy(), shop.Built()) << name;
        seen.insert(shop.Built());
    }
    // Together with the count of one for each shop, this rules out boards that belong to no shop.
    EXPECT_EQ(names.size(), Session().GetMapManager()->Shops().size());
    EXPECT_EQ(seen.size(), 2u) << "the first start has built and unbuilt shops";
    EndSession();
}

// The navigation mesh carves out only a site's footprint: what stands lower than a head and
// reaches past it would be walked through.
TEST_F(GameSceneLooksTest, TheCheckoutStandKeepsToItsFootprintBelowHeadHeight) {
    constexpr float kHeadHeight = 2.0f;
    StartSession();
    const auto cashier = std::find_if(
        layout->shops.front().buildSites.begin(), layout->shops.front().buildSites.end(),
        [](const LayoutBuildSite& site) { return site.kind == SiteContent::Cashier; });
    ASSERT_NE(cashier, layout->shops.front().buildSites.end());
    const std::vector<BuildSiphon*> sites = world->FindObjectsByType<BuildSiphon>(true);
    // The site in the map and its object in the world are matched by id, which is the object's
    // name.
    const auto site = std::find_if(sites.begin(), sites.end(), [&](const BuildSiphon* built) {
        return built->GetGameObject().Name() == cashier->id;
    });
    ASSERT_NE(site, sites.end());
    std::vector<engine::MeshRenderer*> parts;
    (*site)->GetTransform().GetChild(0).GetGameObject().GetComponents(parts);
    ASSERT_FALSE(parts.empty());
    // Half the footprint with 0.05 to spare: a site of 2 by 1 allows 1.05 along x and 0.55 along
    // z, the latter kept in half.y.
    const glm::vec2 half = glm::vec2(cashier->size.x, cashier->size.z) * 0.5f + 0.05f;
    for (const engine::MeshRenderer* part : parts) {
        // Judged by the underside: a part centred at 2.5 and 0.6 high starts at 2.2 and is
        // skipped, while one 1.2 high starts at 1.9 and must fit.
        if (part->Offset().y - part->Scale().y * 0.5f >= kHeadHeight) {
            continue;
        }
        EXPECT_LE(std::abs(part->Offset().x) + part->Scale().x * 0.5f, half.x);
        EXPECT_LE(std::abs(part->Offset().z) + part->Scale().z * 0.5f, half.y);
    }
    EndSession();
}

TEST_F(GameSceneLooksTest, ShopPropsStandClearOfWhereAnyoneWalks) {
    StartSession();
    const std::vector<engine::Ref<ShopManager>>& shops = Session().GetMapManager()->Shops();
    // The loop pairs shops by index, so the two lists must be of equal length.
    ASSERT_EQ(shops.size(), layout->shops.size());
    for (std::size_t i = 0; i < shops.size(); ++i) {
        const LayoutShop& shop = layout->shops[i];
        const ShopManager& manager = *shops[i].Get();
        const std::vector<WalkedSegment> walked = WalkedSegments(shop);
        int props = 0;
        for (const engine::Transform* child : manager.BuiltContainer()->GetTransform().Children()) {
            if (child->GetGameObject().Name() != "Prop") {
                continue;
            }
            ++props;
            // A point on the ground plane, so at.y holds the world's z.
            const glm::vec2 at{child->Position().x, child->Position().z};
            for (const WalkedSegment& segment : walked) {
                // The required distance grows with the segment's own reach, to which PropClearance
                // is added.
                EXPECT_GE(DistanceToSegment(at, segment), segment.reach + PropClearance)
                    << shop.id << " prop at " << at.x << ", " << at.y;
            }
            EXPECT_EQ(child->GetGameObject().GetComponentInChildren<engine::Collider>(true),
                      nullptr);
        }
        // Without a minimum, a shop that placed no props would pass the checks above.
        EXPECT_GE(props, 2) << shop.id;
    }
    EndSession();
}

}  // namespace
}  // namespace farmshop
