/*
 * Feeds map descriptions built in memory to the map reader and checks both the layout it produces
 * and the message it gives for a broken map. A small valid map is the base, and a second one adds
 * scenery and shop colours to it. Each rejection case takes a new copy of the richer map, damages
 * one value and expects an error that mentions it. The ids in the maps are looked up in the game's
 * real economy data, so renaming a record there can break these tests.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "app/GameFolders.h"
#include "engine/storage/DataFileError.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/DataReader.h"
#include "game/economy/EconomyData.h"
#include "game/world/MapLayout.h"

namespace farmshop {
namespace {

using Json = nlohmann::ordered_json;

// Loaded from the data folder on first use and then shared, so the files are read once for all the
// tests of a run.
const EconomyData& Economy() {
    static const EconomyData economy =
        EconomyData::Load(engine::ResolveDataRoot(GameFolders(), std::nullopt));
    return economy;
}

// A valid map of one shop with a shelf site that opens a cashier site.
Json SmallMap() {
    // The braces follow the JSON library's rule: a list whose elements are all pairs starting with
    // a string becomes an object, and other lists become arrays. Adding or dropping one pair of
    // braces can therefore change the shape of the map.
    const Json grid = {{"Columns", 2},
                       {"Rows", 2},
                       {"ColumnDistance", 0.4},
                       {"RowDistance", 0.3},
                       {"HeightDistance", 0.1}};
    const Json shelfSite = {{"Id", "site_shelf"},
                            {"Build", "build_shelf_wheat"},
                            {"Position", {-2, 0, 2}},
                            {"Shelf",
                             {{"Id", "shelf_wheat_1"},
                              {"Storage", "shelf_wheat"},
                              {"ToShelf", {{-2, 0, 3}, {0, 0, -3}}}}},
                            {"Next", {"site_cashier"}}};
    const Json cashierSite = {{"Id", "site_cashier"},
                              {"Build", "build_cashier_desk"},
                              {"Position", {6, 0, -1}},
                              {"Cashier", "worker_cashier"}};
    // The lists of storages and build sites are arrays, while the workers entry is a single
    // object; the damage functions further down index them accordingly.
    const Json shop = {
        {"Id", "shop_market"},
        {"Position", {0, 0, 0}},
        {"BuildSpot", {0, 0, -6}},
        {"CashStack",
         {{"Position", {3, 0, -3}}, {"CashPerBill", 5}, {"MaxBills", 12}, {"Grid", grid}}},
        {"FrontDesk", {5, 0, -1}},
        {"Storages", {{{"Item", "wheat"}, {"Position", {-6, 0, -1}}}}},
        {"Workers", {{"Worker", "worker_farmhand"}, {"Starts", {{-3, 0, -3}}}}},
        {"Customers",
         {{"Enter", {{0, 0, -3}, {0, 0, -9}}},
          {"Exit", {{5, 0, 1}, {8, 0, -9}}},
          {"Checkout", {{5, 0, 1}, {5, 0, 6}}}}},
        {"BuildSites", {shelfSite, cashierSite}}};
    return {{"Name", "Test"},
            {"Ground", {{"Min", {-10, -10}}, {"Max", {10, 10}}}},
            {"Player", {{"Position", {0, 0, -6}}}},
            {"Camera", {{"Offset", {0, 15, -10}}}},
            {"SpawnPoints", {{0, 0, -6}}},
            {"Shops", {shop}}};
}

// The file name is only a label for the reader, as the content comes from memory.
MapLayout Read(const Json& map) {
    return MapLayout::Read(engine::DataReader(map, "maps/test.json"), Economy());
}

TEST(MapLayout, ReadsShopsWithTheirSitesAndContent) {
    const MapLayout layout = Read(SmallMap());
    // Stops the test here if the list is empty, because the next line takes its first element.
    ASSERT_EQ(layout.shops.size(), 1u);
    const LayoutShop& shop = layout.shops[0];
    EXPECT_EQ(shop.id, "shop_market");
    EXPECT_EQ(shop.storages.at(0).item, "wheat");
    EXPECT_EQ(shop.workerStarts.size(), 1u);
    const LayoutBuildSite* shelf = layout.FindSite("site_shelf");
    ASSERT_NE(shelf, nullptr);
    EXPECT_EQ(shelf->kind, SiteContent::Shelf);
    EXPECT_EQ(shelf->shelf.storage, "shelf_wheat");
    EXPECT_EQ(layout.FindSite("site_cashier")->kind, SiteContent::Cashier);
    // Compares addresses: the lookup returns a pointer into the layout itself, so the result is
    // good for as long as the layout exists.
    EXPECT_EQ(layout.FindShop("shop_market"), &shop);
}

// A row of three trees, a wheat field and a shop in its own colours.
Json SceneryMap() {
    Json map = SmallMap();
    // The scenery's lower edge of -5 is deliberately inside the walkable ground, which reaches
    // -10, so the reader has to widen it.
    map["Scenery"] = {
        {"Ground", {{"Min", {-30, -5}}, {"Max", {30, 40}}}},
        {"Decorations",
         {{{"Kind", "Tree"}, {"Position", {1, 0, 2}}, {"Repeat", 3}, {"Step", {4, 0, 0}}},
          {{"Kind", "Field"}, {"Position", {0, 0, -12}}, {"Size", {6, 3}}, {"Item", "wheat"}}}}};
    map["Shops"][0]["Looks"] = {{"Walls", "#112233"}, {"Roof", "#a0b0c0"}};
    return map;
}

TEST(MapLayout, ReadsSceneryRepeatingARowAndShopColours) {
    const MapLayout layout = Read(SceneryMap());
    // The row of three trees is expanded into single decorations, and the field makes four.
    ASSERT_EQ(layout.decorations.size(), 4u);
    EXPECT_EQ(layout.decorations[0].kind, DecorationKind::Tree);
    // The third copy lies two steps from the first: 1 + 2 * 4 = 9 on x, with the other axes
    // unchanged.
    EXPECT_EQ(layout.decorations[2].position, glm::vec3(9, 0, 2));
    EXPECT_EQ(layout.decorations[3].kind, DecorationKind::Field);
    EXPECT_EQ(layout.decorations[3].item, "wheat");
    EXPECT_EQ(layout.decorations[3].size, glm::vec2(6, 3));
    // The drawn ground never stops short of the walkable one (-10..10 on both axes).
    EXPECT_EQ(layout.sceneryMin, glm::vec2(-30, -10));
    EXPECT_EQ(layout.sceneryMax, glm::vec2(30, 40));
    const LayoutShopLooks& looks = layout.shops[0].looks;
    EXPECT_EQ(looks.walls, 0x112233u);
    EXPECT_EQ(looks.roof, 0xA0B0C0u);
    // The map names no sign colour, so the default must survive while the other two are replaced.
    EXPECT_EQ(looks.sign, LayoutShopLooks{}.sign);
}

TEST(MapLayout, WithoutSceneryDrawsJustTheWalkableGround) {
    const MapLayout layout = Read(SmallMap());
    EXPECT_TRUE(layout.decorations.empty());
    EXPECT_EQ(layout.sceneryMin, layout.groundMin);
    EXPECT_EQ(layout.sceneryMax, layout.groundMax);
}

// One way to break the map, with a piece of the text the error must contain. The name becomes part
// of the test's name, so it has to be unique and made of letters, digits or underscores.
struct BadMap {
    const char* name;
    std::function<void(Json&)> damage;
    const char* message;
};

class MapLayoutRejects : public testing::TestWithParam<BadMap> {};

// Expects exactly the reader's own error type; another exception passes the handler by and fails
// the test. The message is searched for as a part, so a case can check as much or as little of the
// wording as it needs.
TEST_P(MapLayoutRejects, NamesTheFault) {
    // Starts from the map with scenery, because some cases damage decorations and colours that the
    // small map lacks.
    Json map = SceneryMap();
    GetParam().damage(map);
    try {
        Read(map);
        FAIL() << "the map was accepted";
    } catch (const engine::DataFileError& error) {
        EXPECT_NE(std::string(error.what()).find(GetParam().message), std::string::npos)
            << error.what();
    }
}

// This and the two helpers below return references into the map, so a case changes it in place. A
// key that does not exist is added by the JSON library, so a misspelt one would leave the map
// undamaged instead of failing here.
Json& Shop(Json& map) {
    return map["Shops"][0];
}
Json& Site(Json& map, int index) {
    return Shop(map)["BuildSites"][index];
}
Json& Decoration(Json& map, int index) {
    return map["Scenery"]["Decorations"][index];
}

// The duplicate-id cases show that sites and shelves share one set of ids. Number cases lie
// outside the accepted range, and several spell out the full field path, so moving a field or
// changing a limit means changing the text here too. The three colour cases each break a single
// rule: the length, a digit, or the leading hash in a text of the right length.
INSTANTIATE_TEST_SUITE_P(
    Faults, MapLayoutRejects,
    testing::Values(
        BadMap{"UnknownShop", [](Json& m) { Shop(m)["Id"] = "shop_moon"; }, "shop_moon"},
        BadMap{"NoShops", [](Json& m) { m["Shops"] = Json::array(); }, "at least one shop"},
        BadMap{"UnknownStorage", [](Json& m) { Site(m, 0)["Shelf"]["Storage"] = "shelf_gold"; },
               "shelf_gold"},
        BadMap{"UnknownItem", [](Json& m) { Shop(m)["Storages"][0]["Item"] = "gold"; }, "gold"},
        BadMap{"UnknownCashier", [](Json& m) { Site(m, 1)["Cashier"] = "robot"; }, "robot"},
        BadMap{"UnknownWorker", [](Json& m) { Shop(m)["Workers"]["Worker"] = "robot"; }, "robot"},
        BadMap{"ShortPath",
               [](Json& m) {
                   // The explicit array call keeps the outer list, so the value is a path with one
                   // point and not a bare point.
                   Shop(m)["Customers"]["Exit"] = Json::array({{5, 0, 1}});
               },
               "at least two points"},
        BadMap{"SiteIdTwice", [](Json& m) { Site(m, 1)["Id"] = "site_shelf"; }, "listed twice"},
        BadMap{"ShelfIdOfASite", [](Json& m) { Site(m, 0)["Shelf"]["Id"] = "site_cashier"; },
               "listed twice"},
        BadMap{"FreeBills", [](Json& m) { Shop(m)["CashStack"]["CashPerBill"] = 0; },
               "CashPerBill"},
        BadMap{"NoBills", [](Json& m) { Shop(m)["CashStack"]["MaxBills"] = 0; }, "MaxBills"},
        BadMap{"EndlessPile", [](Json& m) { Shop(m)["CashStack"]["MaxBills"] = 2147483647; },
               "field 'Shops[0].CashStack.MaxBills': expected an integer from 1 to 10000"},
        BadMap{"WideGrid", [](Json& m) { Shop(m)["CashStack"]["Grid"]["Columns"] = 2147483647; },
               "field 'Shops[0].CashStack.Grid.Columns': expected an integer from 1 to 100"},
        BadMap{"UnknownDecoration", [](Json& m) { Decoration(m, 0)["Kind"] = "Castle"; },
               "no decoration kind 'Castle'; the kinds are Tree, Bush"},
        BadMap{"FieldOfNothing", [](Json& m) { Decoration(m, 1).erase("Item"); }, "Item"},
        BadMap{"FieldOfGold", [](Json& m) { Decoration(m, 1)["Item"] = "gold"; },
               "no record 'gold' in data/items.json"},
        BadMap{"EndlessField",
               [](Json& m) {
                   // The width stays valid, which is why the error has to point at the second
                   // element, Size[1].
                   Decoration(m, 1)["Size"] = {6, 1e9};
               },
               "field 'Scenery.Decorations[1].Size[1]': expected a number above 0 and at most 50"},
        BadMap{"NoCopies", [](Json& m) { Decoration(m, 0)["Repeat"] = 0; },
               "expected an integer from 1 to 200"},
        BadMap{"ShortColour", [](Json& m) { Shop(m)["Looks"]["Roof"] = "#12345"; },
               "expected a colour like \"#RRGGBB\", got \"#12345\""},
        BadMap{"ColourNotHex", [](Json& m) { Shop(m)["Looks"]["Walls"] = "#12G456"; },
               "got \"#12G456\""},
        BadMap{"ColourWithoutHash", [](Json& m) { Shop(m)["Looks"]["Sign"] = "1234567"; },
               "got \"1234567\""},
        BadMap{"FlatView", [](Json& m) { m["Camera"]["FieldOfView"] = 180; },
               "field 'Camera.FieldOfView': expected a number above 0 and at most 170, got 180"},
        BadMap{"UnknownNext", [](Json& m) { Site(m, 0)["Next"] = {"site_nowhere"}; },
               "site_nowhere"}),
    [](const testing::TestParamInfo<BadMap>& param) { return param.param.name; });

}  // namespace
}  // namespace farmshop
