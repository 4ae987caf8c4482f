/*
 * Checks which props a shop gets, where they are placed, and the distance measure used to judge
 * that. The tests start from a bare shop, add paths, worker starts or build sites that take up
 * floor, and ask for the props again. Placement is judged against the segments people walk, each
 * with its own reach, so a prop counts as clear only beyond that reach plus a margin.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "game/world/MapLayout.h"
#include "game/world/ShopProps.h"

namespace farmshop {
namespace {

// Holds full sizes, not half sizes: a prop has to lie within 8 of the shop's middle in x and
// within 7 in z.
constexpr glm::vec3 kFloor{16.0f, 0.1f, 14.0f};

// A shop of one storage and one front desk near its middle, which leave its edges free.
LayoutShop BareShop() {
    LayoutShop shop;
    // Away from the origin, so a mix-up of world and shop-local positions would show.
    shop.position = {20.0f, 0.0f, 0.0f};
    shop.buildSpot = shop.position + glm::vec3(0.0f, 0.0f, -2.0f);
    shop.cashStack.position = shop.position + glm::vec3(2.0f, 0.0f, 0.0f);
    shop.frontDesk = shop.position + glm::vec3(-2.0f, 0.0f, 0.0f);
    // The milk makes this shop a dairy, on which the barrel expected below depends.
    shop.storages.push_back({"milk", shop.position});
    return shop;
}

bool Clear(const LayoutShop& shop, glm::vec3 position) {
    const std::vector<WalkedSegment> walked = WalkedSegments(shop);
    return std::all_of(walked.begin(), walked.end(), [&](const WalkedSegment& segment) {
        // Measured on the floor plane, so x and z count and height does not. A prop exactly at the
        // limit still passes.
        return DistanceToSegment({position.x, position.z}, segment) >=
               segment.reach + PropClearance;
    });
}

TEST(ShopProps, ABareShopGetsAChalkboardThenItsProduceProps) {
    const LayoutShop shop = BareShop();
    const std::vector<ShopProp> props = ShopProps(shop, kFloor);
    ASSERT_EQ(props.size(), MaxPropsPerShop);
    EXPECT_EQ(props.front().kind, PropKind::Chalkboard);
    EXPECT_EQ(props[1].kind, PropKind::Barrel);  // a dairy's
    for (std::size_t i = 0; i < props.size(); ++i) {
        const glm::vec3 local = props[i].position - shop.position;
        EXPECT_LT(std::abs(local.x), kFloor.x * 0.5f) << i;
        EXPECT_LT(std::abs(local.z), kFloor.z * 0.5f) << i;
        // Compares each prop with the ones before it, so each pair is measured once.
        for (std::size_t j = 0; j < i; ++j) {
            EXPECT_GT(glm::distance(props[i].position, props[j].position), 1.0f) << i << j;
        }
    }
}

TEST(ShopProps, KeepClearOfPathsRunsAndSites) {
    struct Case {
        const char* what;
        // A plain function pointer is enough because the lambdas below capture nothing; each
        // changes the shop passed to it.
        void (*block)(LayoutShop&);
    };
    const Case cases[] = {
        {"a customer path along the back",
         [](LayoutShop& shop) {
             shop.enterPath = {shop.position + glm::vec3(-9.0f, 0.0f, 6.0f),
                               shop.position + glm::vec3(9.0f, 0.0f, 6.0f)};
         }},
        {"a worker's run from a start in the back corner",
         [](LayoutShop& shop) {
             shop.workerStarts = {shop.position + glm::vec3(-7.0f, 0.0f, 6.0f)};
         }},
        {"a shelf site on the right-hand side",
         [](LayoutShop& shop) {
             LayoutBuildSite site;
             site.kind = SiteContent::Shelf;
             site.position = shop.position + glm::vec3(6.0f, 0.0f, 3.0f);
             site.size = {2.4f, 1.2f, 1.0f};
             shop.buildSites.push_back(site);
         }},
    };
    for (const Case& test : cases) {
        LayoutShop shop = BareShop();
        test.block(shop);
        const std::vector<ShopProp> props = ShopProps(shop, kFloor);
        // Without this check an empty result would pass, since the loop below would have nothing
        // to test.
        EXPECT_FALSE(props.empty()) << test.what;
        for (const ShopProp& prop : props) {
            EXPECT_TRUE(Clear(shop, prop.position))
                << test.what << ": a prop at " << prop.position.x << ", " << prop.position.z;
        }
    }
}

TEST(ShopProps, AFloorWalkedAllOverGetsNone) {
    LayoutShop shop = BareShop();
    // Seven rows from z = -6 to 6, each crossing the full 16 units of width. As the points form
    // one path, diagonals join the end of a row to the start of the next.
    for (float z = -6.0f; z <= 6.0f; z += 2.0f) {
        shop.exitPath.push_back(shop.position + glm::vec3(-8.0f, 0.0f, z));
        shop.exitPath.push_back(shop.position + glm::vec3(8.0f, 0.0f, z));
    }
    EXPECT_TRUE(ShopProps(shop, kFloor).empty());
}

TEST(ShopProps, MeasuresDistanceToTheNearestPointOfASegment) {
    struct Case {
        glm::vec2 point;
        WalkedSegment segment;
        float distance;
    };
    const Case cases[] = {
        {{1.0f, 2.0f}, {{0.0f, 0.0f}, {4.0f, 0.0f}}, 2.0f},   // beside its middle
        {{-3.0f, 4.0f}, {{0.0f, 0.0f}, {4.0f, 0.0f}}, 5.0f},  // past its start
        {{7.0f, 4.0f}, {{0.0f, 0.0f}, {4.0f, 0.0f}}, 5.0f},   // past its end
        {{3.0f, 4.0f}, {{0.0f, 0.0f}, {0.0f, 0.0f}}, 5.0f},   // a point
    };
    for (const Case& test : cases) {
        EXPECT_FLOAT_EQ(DistanceToSegment(test.point, test.segment), test.distance)
            << test.point.x << ", " << test.point.y;
    }
}

}  // namespace
}  // namespace farmshop
