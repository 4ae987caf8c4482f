/*
 * Checks how the files of finished runs are read and summed up across seeds. A run is a CSV
 * timeline plus a JSON report; ReadRun joins them into a RunResult, and milestones and spreads are
 * then worked out from a list of those. The parsing tests work on text in memory, while the
 * TwoRuns fixture writes real files. Several tests share its few rows, so changing one number
 * there changes expected values in more than one place.
 */
#include "tools/lab/LabRun.h"

#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>
#include <string>

#include "tests/support/TempFolder.h"
#include "tools/lab/LabStats.h"

namespace farmshop::lab {
namespace {

const std::string kHeader =
    "game_seconds,level,cash,gems,shops_built,items_sold,customers_served\n";

// The name t.csv is only a label for error messages; no such file is opened.
std::vector<TimelineRow> Parse(const std::string& text) {
    std::istringstream in(text);
    return ReadTimeline(in, "t.csv");
}

TEST(LabRun, TimelineRowsReadInColumnOrder) {
    const std::vector<TimelineRow> rows =
        Parse(kHeader + "10.02,2,345,5,1,12,4\n20.00,3,-7,0,2,20,9\n");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_DOUBLE_EQ(rows[0].gameSeconds, 10.02);
    EXPECT_EQ(rows[0].level, 2);
    EXPECT_EQ(rows[0].cash, 345);
    EXPECT_EQ(rows[0].gems, 5);
    EXPECT_EQ(rows[0].shopsBuilt, 1);
    EXPECT_EQ(rows[0].itemsSold, 12);
    EXPECT_EQ(rows[0].customersServed, 4);
    // Cash may be negative, so the minus sign must be accepted.
    EXPECT_EQ(rows[1].cash, -7);
}

TEST(LabRun, BadTimelinesNameTheFileAndLine) {
    struct Case {
        std::string text;
        std::string message;
    };
    const std::vector<Case> cases = {
        {"", "t.csv: expected the header"},
        {"seconds,level\n", "t.csv: expected the header"},
        {kHeader + "1,2,3,4,5,6,7\n1,2,3\n", "t.csv:3: expected 7 numbers, got '1,2,3'"},
        {kHeader + "1,2,3,4,5,6,7,8\n", "t.csv:2: expected 7 numbers"},
        {kHeader + "1,2,x,4,5,6,7\n", "t.csv:2: expected 7 numbers"},
        {kHeader + "1,2,,4,5,6,7\n", "t.csv:2: expected 7 numbers"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            Parse(c.text);
            // Reached only when Parse did not throw.
            ADD_FAILURE() << "accepted";
        } catch (const std::runtime_error& error) {
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
        }
    }
}

// Two seeds: one builds the last of its two shops at 20 s and reaches level 3; one never sells
// nor builds a shop beside the one it starts with.
class TwoRuns : public testing::Test {
protected:
    // Seed 1 counts 1, 2, 2 shops against a total of 2, so its last build falls on the row at 20
    // s. Seed 2 stays at 1 of 3 and has no such time.
    TwoRuns() {
        engine::WriteText(folder / "1.csv",
                          kHeader + "10,1,50,0,1,3,1\n20,2,80,0,2,9,3\n30,3,10,0,2,12,4\n");
        engine::WriteText(folder / "1.json", R"({"first_sale_seconds": 4.5,
            "level_up_seconds": [15.0, 28.0], "shops_total": 2})");
        engine::WriteText(folder / "2.csv",
                          kHeader + "10,1,30,0,1,0,0\n20,1,30,0,1,0,0\n30,1,40,0,1,0,0\n");
        engine::WriteText(folder / "2.json", R"({"first_sale_seconds": null,
            "level_up_seconds": [], "shops_total": 3})");
    }

    std::vector<RunResult> Runs() const {
        return {ReadRun(1, folder / "1.csv", folder / "1.json"),
                ReadRun(2, folder / "2.csv", folder / "2.json")};
    }

    const engine::TempFolder folder;
};

TEST_F(TwoRuns, MilestonesComeFromTheReportAndTheLastBuildFromTheTimeline) {
    const std::vector<RunResult> runs = Runs();
    EXPECT_EQ(runs[0].AllShopsBuiltSeconds(), 20.0);
    EXPECT_FALSE(runs[1].AllShopsBuiltSeconds());
    EXPECT_EQ(runs[0].EndCash(), 10);
    EXPECT_EQ(runs[1].EndLevel(), 1);
    // The 4 is the highest level listed, giving levels 2 to 4 between the first sale and the last
    // build: five entries. Level-up times start at level 2. A seed that missed a milestone adds no
    // number, so level 4 has an empty list.
    const std::vector<Milestone> milestones = MilestonesOf(runs, 4);
    ASSERT_EQ(milestones.size(), 5u);
    const std::vector<std::pair<std::string, std::vector<double>>> expected = {
        {"first sale", {4.5}},
        {"level 2", {15.0}},
        {"level 3", {28.0}},
        {"level 4", {}},
        {"all shops built", {20.0}}};
    for (std::size_t at = 0; at < expected.size(); ++at) {
        EXPECT_EQ(milestones[at].label, expected[at].first);
        EXPECT_EQ(milestones[at].seconds, expected[at].second);
    }
}

TEST_F(TwoRuns, FiguresOverTimeHoldTheLastRowAndSpreadAcrossSeeds) {
    // Samples every 10 s up to 30 s. Time 0 lies before the first row and takes that row's cash,
    // 50 and 30, hence 30, 40, 50. At 20 s the seeds hold 80 and 30, so the median is 55.
    const TimeSpread cash = SpreadOverTime(Runs(), &TimelineRow::cash, 10.0, 30.0);
    EXPECT_EQ(cash.seconds, (std::vector<double>{0.0, 10.0, 20.0, 30.0}));
    const std::vector<Spread> expected = {{30, 40, 50}, {30, 40, 50}, {30, 55, 80}, {10, 25, 40}};
    ASSERT_EQ(cash.values.size(), expected.size());
    for (std::size_t at = 0; at < expected.size(); ++at) {
        EXPECT_DOUBLE_EQ(cash.values[at].low, expected[at].low);
        EXPECT_DOUBLE_EQ(cash.values[at].median, expected[at].median);
        EXPECT_DOUBLE_EQ(cash.values[at].high, expected[at].high);
    }
}

TEST(LabStats, MedianOfAnEvenCountIsBetweenTheMiddleTwo) {
    EXPECT_FALSE(SpreadOf({}));
    const Spread odd = *SpreadOf({5.0, 1.0, 3.0});
    EXPECT_EQ(odd.low, 1.0);
    EXPECT_EQ(odd.median, 3.0);
    EXPECT_EQ(odd.high, 5.0);
    // Sorted, the values are 1, 2, 4, 8, and the median is (2 + 4) / 2 = 3.
    EXPECT_EQ(SpreadOf({4.0, 1.0, 2.0, 8.0})->median, 3.0);
}

TEST_F(TwoRuns, EmptyOrMissingFilesAreRefused) {
    engine::WriteText(folder / "empty.csv", kHeader);
    // Each case spoils one file and pairs it with a good one, so the exception can only come from
    // the file under test.
    EXPECT_THROW(ReadRun(3, folder / "empty.csv", folder / "1.json"), std::runtime_error);
    EXPECT_THROW(ReadRun(3, folder / "none.csv", folder / "1.json"), std::runtime_error);
    EXPECT_THROW(ReadRun(3, folder / "1.csv", folder / "none.json"), std::runtime_error);
}

}  // namespace
}  // namespace farmshop::lab
