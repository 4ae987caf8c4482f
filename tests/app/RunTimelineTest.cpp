/*
 * Checks the timeline on two levels: the CSV writer with hand-made samples, and whole headless
 * runs whose file is read back and set against the run's JSON report. The runs happen inside the
 * test process through RunApplication, and those that write files keep them in a temporary folder.
 * Two runs with the same seed, one sampled and one not, show that sampling leaves the game alone.
 * The remaining tests cover a file that cannot be written and options that lack their partner.
 */
#include "app/RunTimeline.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/Application.h"
#include "tests/support/TempFolder.h"

namespace farmshop {
namespace {

namespace fs = std::filesystem;

// Blocks until the run has ended and returns its exit status. The list is a copy that owns the
// strings argv points into, and the name is inserted before the pointers are taken, since
// inserting moves the strings.
int RunGame(std::vector<std::string> args) {
    args.insert(args.begin(), "farmshop");
    std::vector<char*> argv;
    for (std::string& arg : args) {
        argv.push_back(arg.data());
    }
    return RunApplication(static_cast<int>(argv.size()), argv.data());
}

// Splits at each comma with no regard for quotes, which is enough for columns of numbers. An empty
// cell at the end of a line is lost, so "1,2," gives two cells, and a file that cannot be opened
// gives no rows.
std::vector<std::vector<std::string>> ReadCsv(const fs::path& file) {
    std::ifstream in(file);
    std::vector<std::vector<std::string>> rows;
    for (std::string line; std::getline(in, line);) {
        std::vector<std::string> cells;
        std::stringstream cellsOf(line);
        for (std::string cell; std::getline(cellsOf, cell, ',');) {
            cells.push_back(cell);
        }
        rows.push_back(cells);
    }
    return rows;
}

// Drops the two figures that depend on the machine's real speed, so that two runs of the same game
// can be compared as a whole. A missing or broken report makes the parse throw, which fails the
// test.
nlohmann::json ReadFigures(const fs::path& file) {
    std::ifstream in(file);
    nlohmann::json figures = nlohmann::json::parse(in);
    figures.erase("wall_seconds");
    figures.erase("sim_ms_per_frame");
    return figures;
}

TEST(RunTimeline, CsvHasTheHeaderAndOneRowPerSampleInColumnOrder) {
    std::ostringstream out;
    // The time is written with two decimals, so 10.004 becomes 10.00. The second sample leaves
    // four members unnamed; they are zero and still fill their columns, and its negative cash
    // keeps the sign.
    WriteTimelineCsv(out, {{.gameSeconds = 10.004,
                            .level = 2,
                            .cash = 345,
                            .gems = 5,
                            .shopsBuilt = 1,
                            .itemsSold = 12,
                            .customersServed = 4},
                           {.gameSeconds = 20.0, .level = 3, .cash = -1}});
    EXPECT_EQ(out.str(),
              "game_seconds,level,cash,gems,shops_built,items_sold,customers_served\n"
              "10.00,2,345,5,1,12,4\n"
              "20.00,3,-1,0,0,0,0\n");
}

// The real game with the bot: a row as the farm has loaded, then on the grid of the interval, the
// last row at the run's end with the report's figures, and the run itself unchanged by sampling.
TEST(RunTimeline, HeadlessRunSamplesOnTheGridAndEndsWithTheReportsFigures) {
    const engine::TempFolder folder;
    const std::vector<std::string> common = {"--headless", "--autoplay", "--quiet", "--seed",
                                             "3",          "--seconds",  "125"};
    // Both runs share the seed and length and differ in their output options. Each has its own
    // data folder, as the second would otherwise start from what the first had saved.
    std::vector<std::string> sampled = common;
    sampled.insert(sampled.end(),
                   {"--data-dir", (folder / "a").string(), "--report", (folder / "a.json").string(),
                    "--timeline", (folder / "t.csv").string(), "--timeline-every", "20"});
    std::vector<std::string> plain = common;
    plain.insert(plain.end(),
                 {"--data-dir", (folder / "b").string(), "--report", (folder / "b.json").string()});
    ASSERT_EQ(RunGame(sampled), 0);
    ASSERT_EQ(RunGame(plain), 0);
    const nlohmann::json report = ReadFigures(folder / "a.json");
    // Whole reports are compared, so a sampler that changed a figure other than the two timings
    // would show up here.
    EXPECT_EQ(report, ReadFigures(folder / "b.json"));

    const std::vector<std::vector<std::string>> rows = ReadCsv(folder / "t.csv");
    // Header, the farm's first frame, 20 s ... 120 s, and the end at 125 s.
    ASSERT_EQ(rows.size(), 1u + 1u + 6u + 1u);
    EXPECT_EQ(rows[0].front(), "game_seconds");
    // The first row belongs to the first frame of the loaded farm, so its time is near the start
    // but need not be exactly 0.
    EXPECT_LT(std::stod(rows[1][0]), 1.0);
    EXPECT_EQ(rows[1][1], "1");  // the session's own level, not a wallet yet unread
    // Row 2 is due at 20 * (2 - 1) = 20 s and row 7 at 120 s. The condition row + 1 < 9 leaves out
    // row 8, the end of the run, which is off the grid.
    for (std::size_t row = 2; row + 1 < rows.size(); ++row) {
        ASSERT_EQ(rows[row].size(), 7u);
        const double grid = 20.0 * static_cast<double>(row - 1);
        EXPECT_GE(std::stod(rows[row][0]), grid);
        // Time moves in frames, so a sample may come a little after its grid point but not before
        // it; 0.05 s is the most it may lag.
        EXPECT_LT(std::stod(rows[row][0]), grid + 0.05);
    }
    const std::vector<std::string>& last = rows.back();
    // The file rounds to two decimals and can differ from the report by 0.005, so the times are
    // compared with a margin while the whole numbers must match exactly.
    EXPECT_NEAR(std::stod(last[0]), report["game_seconds"].get<double>(), 0.01);
    EXPECT_EQ(std::stoi(last[1]), report["level"].get<int>());
    EXPECT_EQ(std::stoi(last[2]), report["cash"].get<int>());
    EXPECT_EQ(std::stoi(last[3]), report["premium_currency"].get<int>());
    EXPECT_EQ(std::stoi(last[4]), report["shops_built"].get<int>());
    EXPECT_EQ(std::stoi(last[5]), report["items_sold"].get<int>());
    EXPECT_EQ(std::stoi(last[6]), report["customers_served"].get<int>());
    // Rules out a run in which nothing was sold, where equal zeros would prove little.
    EXPECT_GT(std::stoi(last[5]), 0);
}

// The folder "missing" is not created, so the file cannot be opened. The run must then end with
// status 1 and say why, even though the game itself could be played.
TEST(RunTimeline, UnwritableFileFailsTheRun) {
    const engine::TempFolder folder;
    testing::internal::CaptureStderr();
    const int status =
        RunGame({"--headless", "--autoplay", "--seconds", "2", "--data-dir",
                 (folder / "d").string(), "--timeline", (folder / "missing" / "t.csv").string()});
    const std::string printed = testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, 1);
    EXPECT_NE(printed.find("Couldn't write the timeline"), std::string::npos) << printed;
}

// The first case has a timeline without a headless run, the second an interval without a timeline.
// The shared word "requires" shows that the missing partner was the reason for the refusal.
TEST(RunTimeline, OptionsNeedAHeadlessRunAndEachOther) {
    const std::vector<std::vector<std::string>> cases = {
        {"--timeline", "t.csv"},
        {"--headless", "--timeline-every", "5"},
    };
    for (const std::vector<std::string>& arguments : cases) {
        SCOPED_TRACE(::testing::PrintToString(arguments));
        testing::internal::CaptureStderr();
        const int status = RunGame(arguments);
        const std::string printed = testing::internal::GetCapturedStderr();
        EXPECT_NE(status, 0);
        EXPECT_NE(printed.find("requires"), std::string::npos) << printed;
    }
}

}  // namespace
}  // namespace farmshop
