/*
 * Checks how tutorial steps are read from JSON and matched against the game's economy data and
 * farm layout. The shipped file is loaded once as it stands, while the other tests pass small
 * handmade step lists through the same reader. All of them share one loaded economy and layout,
 * because steps refer to items and build targets by name. Broken steps must end in a DataFileError
 * whose text names the file and the problem.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "app/GameFolders.h"
#include "engine/storage/DataFileError.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/DataReader.h"
#include "game/economy/EconomyData.h"
#include "game/economy/StatIncreaseType.h"
#include "game/tutorial/TutorialData.h"
#include "game/world/MapLayout.h"

namespace farmshop {
namespace {

using Json = nlohmann::ordered_json;

// The members are initialised in the order they are declared, and each needs the ones before it:
// the economy loads from root, and the layout from both. Reordering the declarations would use a
// member before it is built.
struct Shipped {
    Shipped()
        : root(engine::ResolveDataRoot(GameFolders(), std::nullopt)),
          economy(EconomyData::Load(root)),
          layout(MapLayout::Load(root, "farm", economy)) {}
    std::filesystem::path root;
    EconomyData economy;
    MapLayout layout;
};

const Shipped& Data() {
    // Loaded on the first call and then shared by the tests in the same process. It is const, so
    // no test can change what another one sees.
    static const Shipped shipped;
    return shipped;
}

// Wraps the steps in the object a whole file would hold. The path is only a label here, and it is
// what the error messages are expected to quote.
TutorialData Read(const Json& steps) {
    const Json file = {{"TutorialSteps", steps}};
    return TutorialData::Read(engine::DataReader(file, "data/tutorial.json"), Data().economy,
                              Data().layout);
}

TEST(TutorialData, ReadsTheShippedStepsForTheFarm) {
    const TutorialData data = TutorialData::Load(Data().root, Data().economy, Data().layout);
    // An assertion rather than an expectation, since front() on an empty list is undefined.
    ASSERT_FALSE(data.TutorialSteps.empty());
    EXPECT_EQ(data.TutorialSteps.front().stepType, StepType::cash);
}

TEST(TutorialData, ReadsEachKindsOwnFields) {
    // A braced list of name and value pairs becomes a JSON object, and a list of such objects
    // becomes an array, so this passes three steps.
    const TutorialData data =
        Read({{{"StepType", "cash"}, {"Description", "a"}, {"Value", 10}},
              {{"StepType", "drop"},
               {"Description", "b"},
               {"BuildID", "shelf_market_corn"},
               {"Item", "corn"}},
              {{"StepType", "hire"}, {"Description", "c"}, {"UpgradeType", "HiredCapacity"}}});
    ASSERT_EQ(data.TutorialSteps.size(), 3u);
    EXPECT_EQ(data.TutorialSteps[0].value, 10);
    EXPECT_EQ(data.TutorialSteps[1].buildID, "shelf_market_corn");
    EXPECT_EQ(data.TutorialSteps[1].itemNeeded, Data().economy.Items.Find("corn"));
    // The step keeps the upgrade type as a plain int, hence the cast.
    EXPECT_EQ(data.TutorialSteps[2].upgradeType, static_cast<int>(StatIncreaseType::HiredCapacity));
}

TEST(TutorialData, BrokenRecordsNameTheFileAndTheField) {
    struct Case {
        Json step;
        const char* expected;
    };
    // Which names are accepted depends on the step type: HiredAmount is refused for an upgrade
    // step, and Speed for a hire step.
    const Case cases[] = {
        {{{"Description", "x"}}, "TutorialSteps[0].StepType"},
        {{{"StepType", "dance"}, {"Description", "x"}}, "unknown name 'dance'"},
        {{{"StepType", "sell"}, {"Description", ""}}, "TutorialSteps[0].Description"},
        {{{"StepType", "cash"}, {"Description", "x"}}, "TutorialSteps[0].Value"},
        {{{"StepType", "cash"}, {"Description", "x"}, {"Value", -1}}, "TutorialSteps[0].Value"},
        {{{"StepType", "build"}, {"Description", "x"}, {"BuildID", "site_bakery_cashier"}},
         "'site_bakery_cashier' is not a build target of shop 'shop_market'"},
        {{{"StepType", "shop"}, {"Description", "x"}, {"BuildID", "shop_bakery"}},
         "TutorialSteps[0].BuildID"},
        {{{"StepType", "pickup"}, {"Description", "x"}, {"BuildID", "eggs"}, {"Item", "eggs"}},
         "'eggs' is not a pickup target"},
        {{{"StepType", "drop"},
          {"Description", "x"},
          {"BuildID", "shelf_market_wheat"},
          {"Item", "truffles"}},
         "TutorialSteps[0].Item': no item 'truffles'"},
        {{{"StepType", "upgrade"}, {"Description", "x"}, {"UpgradeType", "HiredAmount"}},
         "not sold at the upgrade desk"},
        {{{"StepType", "hire"}, {"Description", "x"}, {"UpgradeType", "Speed"}},
         "unknown name 'Speed'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step.dump());
        try {
            // A valid step goes first, so the broken one sits at index 1. A reader that reported
            // index 0 whatever the position would fail.
            Read({{{"StepType", "sell"}, {"Description", "first"}}, c.step});
            // Reached only when nothing was thrown. An exception of another type is not caught
            // below and fails the test as well.
            ADD_FAILURE() << "read without an error";
        } catch (const engine::DataFileError& error) {
            const std::string what = error.what();
            EXPECT_NE(what.find("data/tutorial.json"), std::string::npos) << what;
            std::string expected = c.expected;
            // The table is written as if each step stood alone, so "TutorialSteps[0].Value"
            // becomes "TutorialSteps[1].Value" here. Texts without an index are compared
            // unchanged.
            if (const auto at = expected.find("[0]"); at != std::string::npos) {
                expected.replace(at, 3, "[1]");
            }
            EXPECT_NE(what.find(expected), std::string::npos) << what;
        }
    }
}

}  // namespace
}  // namespace farmshop
