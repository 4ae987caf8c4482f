/*
 * Drives a mission through its life: progress, completion, claiming, activation, the help position
 * and saving. The fixture owns a world, player stats and a mission requiring 5, and writes the
 * mission's progress, completed and claimed events into a journal, so tests can check the order of
 * events as well as the state. The help tests place tagged stalls in that world and compare the
 * position found with the mission's own fallback.
 */
#include "game/economy/Mission.h"

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace farmshop {
namespace {

// Makes AddProgress callable from the tests and replaces the help position with a settable one.
// GoToHelp falls back on that value when no stall fits, so it has to differ from the stall
// positions used.
class CountingMission : public Mission {
public:
    using Mission::AddProgress;
    using Mission::Mission;

    std::optional<glm::vec3> GoToHelpPosition() const override { return helpPosition; }

    std::optional<glm::vec3> helpPosition = glm::vec3(9.0f, 0.0f, 9.0f);
};

class MissionTest : public testing::Test {
protected:
    MissionTest() {
        stats.Deserialize(DataContainer());
        mission.ProgressionChangedEvent.Subscribe(
            [this](Mission&) { journal.push_back("progress"); });
        mission.CompletedEvent.Subscribe([this](Mission&) { journal.push_back("completed"); });
        mission.RewardClaimedEvent.Subscribe([this](Mission&) { journal.push_back("claimed"); });
        // The handlers are in place before Init, so an event raised by it would land in the
        // journal and break the expected sequences.
        mission.Init({}, {}, 5);
    }

    void AddStall(std::string name, glm::vec3 position, std::string tag = "Stall") {
        engine::GameObject& stall = world.CreateGameObject(std::move(name));
        stall.SetTag(std::move(tag));
        stall.GetTransform().SetPosition(position);
    }

    // Declaration order matters: stats is built from balance and world, and mission from stats and
    // world.
    engine::World world;
    Balance balance;
    PlayerStats stats{balance, world};
    CountingMission mission{stats, world};
    std::vector<std::string> journal;
};

using Journal = std::vector<std::string>;

TEST_F(MissionTest, CountsUpToTheRequiredAmountAndAnnouncesEveryProgressThere) {
    mission.AddProgress(3);
    // 3 + 4 makes 7, which is held at the required 5.
    mission.AddProgress(4);
    EXPECT_EQ(mission.MissionProgress().FulfilledAmount, 5);
    EXPECT_EQ(journal, (Journal{"progress", "progress", "completed"}));

    journal.clear();
    // Progress at the cap still raises both events, once for the call with 1; the zero and
    // negative amounts raise nothing and take nothing off.
    mission.AddProgress(1);
    mission.AddProgress(0);
    mission.AddProgress(-2);
    EXPECT_EQ(mission.MissionProgress().FulfilledAmount, 5);
    EXPECT_EQ(journal, (Journal{"progress", "completed"}));
    EXPECT_TRUE(mission.RewardPending());
}

TEST_F(MissionTest, ClaimPaysTheRewardOnceTheCallerAsks) {
    // The 0 keeps the fixture's required amount of 5, so 5 fulfilled is complete and the reward
    // can be claimed.
    mission.Init({.FulfilledAmount = 5}, {.Cash = 10, .XP = 5}, 0);
    std::vector<int> gains;
    stats.XPGainedEvent.Subscribe([&](int amount) { gains.push_back(amount); });
    mission.ClaimRewards();
    EXPECT_EQ(stats.Cash(), 10);
    EXPECT_EQ(gains, (std::vector<int>{5}));
    EXPECT_TRUE(mission.MissionProgress().RewardObtained);
    EXPECT_FALSE(mission.RewardPending());
    EXPECT_EQ(journal, (Journal{"claimed"}));
}

TEST_F(MissionTest, InitKeepsTheRequiredAmountWhenGivenNone) {
    mission.Init({.FulfilledAmount = 2, .VersionIndex = 3}, {.Cash = 1}, 0);
    EXPECT_EQ(mission.RequiredAmount, 5);
    EXPECT_EQ(mission.MissionProgress().VersionIndex, 3);
    EXPECT_FALSE(mission.Completed());
}

TEST_F(MissionTest, ActivationIsRaisedAfterTheFlagChanges) {
    std::vector<bool> seen;
    mission.ActivatedEvent.Subscribe([&](Mission& m) { seen.push_back(m.Activated()); });
    mission.DeactivatedEvent.Subscribe([&](Mission& m) { seen.push_back(m.Activated()); });
    mission.Activate();
    mission.Deactivate();
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
}

struct HelpCase {
    const char* text;
    std::optional<glm::vec3> expected;
};

// The text is cut at single spaces and the second piece is the product, matched against the
// trimmed text inside a stall name's parentheses. Further words do no harm: "Sell Pumpkin soon"
// finds "Stall ( Pumpkin )".
TEST_F(MissionTest, HelpPointsAtTheStallOfTheSecondWord) {
    const glm::vec3 own(9.0f, 0.0f, 9.0f);
    AddStall("Stall (Wheat)", {1.0f, 0.0f, 0.0f});
    AddStall("Stall ( Pumpkin )", {2.0f, 0.0f, 0.0f});
    AddStall("Stall (Hay)", {0.0f, 0.0f, 0.0f});
    AddStall("Stall (Milk)", {4.0f, 0.0f, 0.0f}, "Untagged");
    const HelpCase cases[] = {
        {"Sell Wheat", glm::vec3(1.0f, 0.0f, 0.0f)},
        {"Sell Pumpkin soon", glm::vec3(2.0f, 0.0f, 0.0f)},
        {"Sell wheat", own},   // the word passes in any case, the stall name does not
        {"Wheat", own},        // one word: no product
        {"Sell  Wheat", own},  // two spaces: the second piece is empty
        {"Sell Apples", own},  // not a product
        {"Sell Hay", own},     // a stall at the origin counts as none
        {"Sell Milk", own},    // not tagged as a stall
    };
    mission.helpPosition = own;
    for (const HelpCase& c : cases) {
        mission.Text = c.text;
        EXPECT_EQ(mission.GoToHelp(), c.expected) << c.text;
    }
}

TEST_F(MissionTest, HelpSkipsAStallNamedWithParenthesesReversed) {
    // The malformed name costs one warning, and the search must still reach the well-formed stall.
    AddStall("Broken )Corn(", {3.0f, 0.0f, 0.0f});
    AddStall("Stall (Corn)", {5.0f, 0.0f, 0.0f});
    mission.Text = "Sell Corn";
    engine::LogCapture log;
    EXPECT_EQ(mission.GoToHelp(), glm::vec3(5.0f, 0.0f, 0.0f));
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);

    mission.helpPosition = std::nullopt;
    mission.Text = "Sell Eggs";
    EXPECT_EQ(mission.GoToHelp(), std::nullopt);
}

TEST(MissionProgress, SavesUnderItsOldKeysAndRestoresDefaultsFromAnEmptyRecord) {
    // RewardShown is set here to show that it is not saved: it has no key and comes back false.
    const MissionProgress progress{
        .FulfilledAmount = 4, .RewardObtained = true, .RewardShown = true, .VersionIndex = 2};
    const DataContainer saved = progress.Serialize();
    std::vector<std::string> keys;
    for (const auto& [key, value] : saved.Data()) {
        keys.push_back(key);
    }
    EXPECT_EQ(keys,
              (std::vector<std::string>{"FullfilledAmount", "RewardObtained", "VersionIndex"}));

    MissionProgress back;
    back.Deserialize(DataContainer::FromString(DataContainer::ToString(saved)));
    EXPECT_EQ(back.FulfilledAmount, 4);
    EXPECT_TRUE(back.RewardObtained);
    EXPECT_FALSE(back.RewardShown);
    EXPECT_EQ(back.VersionIndex, 2);

    DataContainer parent;
    // The fallback's 9 is lost because true asks for a reset default.
    MissionProgress fresh =
        parent.GetStorable("Missing", MissionProgress{.FulfilledAmount = 9}, true);
    EXPECT_EQ(fresh.FulfilledAmount, 0);
    EXPECT_FALSE(fresh.RewardObtained);
    EXPECT_EQ(fresh.VersionIndex, 0);
}

}  // namespace
}  // namespace farmshop
