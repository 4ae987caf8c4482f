/*
 * Plays whole headless games in this process through RunApplication, with the bot attached, and
 * judges them by the JSON report and the log they leave behind. Each test calls Autoplay, which
 * builds the command line, runs the game and hands back the parsed report. The data folder decides
 * what carries over: two runs given the same folder share a save, while separate folders keep them
 * independent.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/Application.h"
#include "tests/support/TempFolder.h"

namespace farmshop {
namespace {

namespace fs = std::filesystem;

// A fresh save folder per test, unique to this process, removed afterwards.
class AutoplayTest : public testing::Test {
protected:
    // Runs the game headless with the bot; answers the report's figures without the timings.
    nlohmann::json Autoplay(const fs::path& dataDir, const std::string& seconds,
                            const std::string& reportName, std::vector<std::string> extra = {}) {
        const fs::path report = root / reportName;
        std::vector<std::string> args = {
            "farmshop", "--headless", "--autoplay",     "--seconds", seconds,        "--seed",
            "1",        "--data-dir", dataDir.string(), "--report",  report.string()};
        args.insert(args.end(), extra.begin(), extra.end());
        // The pointers lead into the strings of args, so extra has to be appended before this
        // loop: a later insertion could move the strings and leave argv dangling.
        std::vector<char*> argv;
        for (std::string& arg : args) {
            argv.push_back(arg.data());
        }
        // An ASSERT would not compile here, because the method returns a value. After a failed run
        // the code therefore goes on, and a missing report shows up as a parse exception.
        EXPECT_EQ(RunApplication(static_cast<int>(argv.size()), argv.data()), 0);
        std::ifstream in(report);
        nlohmann::json figures = nlohmann::json::parse(in);
        // Wall-clock figures differ even between identical simulations, so they are dropped to let
        // callers compare whole reports with ==.
        figures.erase("wall_seconds");
        figures.erase("sim_ms_per_frame");
        return figures;
    }

    engine::TempFolder folder;
    // Initialised from folder, so it has to stay declared after it.
    const fs::path root = folder.Path();
};

TEST_F(AutoplayTest, IdenticalArgumentsGiveIdenticalReportsWithSales) {
    // Each run gets an empty folder of its own. With a shared one the second would continue the
    // first one's save and could not match it.
    const nlohmann::json first = Autoplay(root / "a", "300", "a.json", {"--quiet"});
    const nlohmann::json second = Autoplay(root / "b", "300", "b.json", {"--quiet"});
    EXPECT_EQ(first, second);
    EXPECT_TRUE(first["first_start"].get<bool>());
    EXPECT_GT(first["items_sold"].get<int>(), 0);
    EXPECT_GE(first["level"].get<int>(), 2);
    // The board opens at level 2: wheat sold at the market's desk, claimed from the tasks popup.
    EXPECT_GE(first["missions_claimed"].get<int>(), 1);
    // A new game starts at level 1, so a run ending at level 3 gained two levels and must report
    // two levelUp sounds and two LevelUpPopup openings.
    const int levelsGained = first["level"].get<int>() - 1;
    EXPECT_EQ(first["sounds_played"]["levelUp"].get<int>(), levelsGained);
    EXPECT_EQ(first["popups_opened"]["LevelUpPopup"].get<int>(), levelsGained);
    EXPECT_EQ(first["log"]["errors"].get<int>(), 0);
}

TEST_F(AutoplayTest, SecondRunContinuesFromTheSave) {
    const nlohmann::json first = Autoplay(root / "a", "120", "first.json", {"--quiet"});
    // The same data folder brings the save along, while another report name keeps the two results
    // apart.
    const nlohmann::json second = Autoplay(root / "a", "120", "second.json", {"--quiet"});
    EXPECT_FALSE(second["first_start"].get<bool>());
    // Equality is allowed because two more minutes need not finish another site or level; a
    // smaller number would mean that saved progress was lost.
    EXPECT_GE(second["build_sites_built"].get<int>(), first["build_sites_built"].get<int>());
    EXPECT_GE(second["level"].get<int>(), first["level"].get<int>());
}

TEST_F(AutoplayTest, AWarmStartReadsTheBakedNavigationMeshAndPlaysTheSame) {
    const nlohmann::json cold = Autoplay(root / "cold", "120", "cold.json", {"--quiet"});
    ASSERT_TRUE(fs::exists(root / "cold" / "farm.navmesh"));
    // Only the mesh is copied, not the save, so the warm run is still a first start and its whole
    // report can be compared with the cold one.
    fs::create_directories(root / "warm");
    fs::copy_file(root / "cold" / "farm.navmesh", root / "warm" / "farm.navmesh");
    const nlohmann::json warm = Autoplay(root / "warm", "120", "warm.json", {"--quiet"});

    EXPECT_EQ(warm, cold);
    // Equal reports would also come from baking the mesh again, so the log has to prove that the
    // cache was used.
    const std::string log = engine::ReadText(root / "warm" / "farmshop.log");
    EXPECT_NE(log.find("Navigation mesh read from the cache"), std::string::npos) << log;
}

// The engine takes a third of a second as one whole step, so the slowest frame rate accepted
// still simulates every second asked for.
TEST_F(AutoplayTest, TheSlowestFrameRateSimulatesTheAskedTime) {
    const nlohmann::json figures = Autoplay(root / "a", "4", "a.json", {"--fps", "3", "--quiet"});
    // 4 seconds at 3 frames a second are 12 frames of a third of a second each. That step has no
    // exact binary form, hence the tolerance on the sum below.
    EXPECT_EQ(figures["frames"].get<int>(), 12);
    EXPECT_NEAR(figures["game_seconds"].get<double>(), 4.0, 1e-5);
}

// Each damaged test save string logs one error, so every such run has errors of its own.
const std::vector<std::string> kDamagedTestSaves = {"--test-save", "!!", "!!"};

TEST_F(AutoplayTest, EachReportCountsTheLogOfItsOwnRunOnly) {
    std::vector<std::string> extra = kDamagedTestSaves;
    extra.push_back("--quiet");
    const nlohmann::json first = Autoplay(root / "a", "5", "a.json", extra);
    const nlohmann::json second = Autoplay(root / "b", "5", "b.json", extra);
    // Two damaged strings make two errors. Both runs share this process, so a count that was not
    // started afresh would reach 4 in the second report.
    EXPECT_EQ(first["log"]["errors"].get<int>(), 2);
    EXPECT_EQ(second["log"], first["log"]);
}

TEST_F(AutoplayTest, InfoLinesGoToTheDataFolderLogAndTroubleAlsoToTheTerminal) {
    fs::create_directories(root / "a");
    // A leftover line planted before the run shows at the end whether the log is replaced or
    // appended to.
    engine::WriteText(root / "a" / "farmshop.log", "a line from the run before\n");
    testing::internal::CaptureStderr();
    // No --quiet here, so the terminal gets what an ordinary headless run prints.
    Autoplay(root / "a", "5", "a.json", kDamagedTestSaves);
    const std::string terminal = testing::internal::GetCapturedStderr();
    const std::string file = engine::ReadText(root / "a" / "farmshop.log");

    EXPECT_EQ(terminal.find("[info]"), std::string::npos) << terminal;
    EXPECT_NE(terminal.find("[error] The test map save string is damaged"), std::string::npos);
    EXPECT_NE(file.find("[info]"), std::string::npos);
    EXPECT_NE(file.find("[error] The test map save string is damaged"), std::string::npos);
    EXPECT_EQ(file.find("the run before"), std::string::npos);
}

}  // namespace
}  // namespace farmshop
