/*
 * Plays the mission board in the real farm scene: reaching the level that opens it, making
 * progress in the shops, claiming from the banner and from the popup, and restoring from a save.
 * Progress enters through the shops and the cash pile as in play, the board counts it for the
 * missions it has activated, and the tests read it back from the missions, the HUD widgets and the
 * wallet. The restore tests end one session and start another over the same store. Most steps need
 * the board open, so those tests call ReachLevel(2) first.
 */
#include "game/world/MissionBoard.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/GameFolders.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/economy/EconomyData.h"
#include "game/economy/PlayerStats.h"
#include "game/presentation/CameraController.h"
#include "game/save/DataSerializer.h"
#include "game/scene/GameController.h"
#include "game/scene/GameScene.h"
#include "game/ui/LevelUpPopup.h"
#include "game/ui/MissionsPopup.h"
#include "game/ui/MissionsPopupMission.h"
#include "game/ui/PopupManager.h"
#include "game/ui/UITaskButton.h"
#include "game/ui/UITasksMidScreen.h"
#include "game/world/CashStack.h"
#include "game/world/Map.h"
#include "game/world/MapLayout.h"
#include "game/world/Player.h"
#include "game/world/ShopManager.h"
#include "tests/game/scene/FarmSceneTest.h"

namespace farmshop {
namespace {

// The player's record in the store, which StoredPlayer reads and StorePlayer overwrites.
constexpr const char* kPlayerKey = "PlayerSaveData";

// The shipped missions open at level 2 and begin: sell 10 wheat, collect 100 cash, build the
// bakery, buy 2 upgrades, sell 20 corn.
class MissionBoardTest : public FarmSceneTest {
protected:
    // Levels up as play does: the XP animates for a second, and the player claims the level-up
    // popup's rewards, which takes it off the screen.
    void ReachLevel(int level) {
        // The table is indexed from zero while levels start at one, so level 1 adds entry 0. The
        // loop climbs one level at a time because each one brings its own popup to claim.
        while (Stats().Level() < level) {
            Stats().AddXP(economy->GameBalance.LevelUpXPRequiered[Stats().Level() - 1]);
            // A little more than the second the XP takes, so the level has changed and its popup
            // is up.
            Frames(70);
            const auto* levelUp = dynamic_cast<const LevelUpPopup*>(
                Session().GetPopupManager()->GetPopupOfRequestType<LevelUpPopupRequest>());
            // The cast gives null both for a missing popup and for one of another type. A failed
            // ASSERT leaves only this helper; the calling test goes on.
            ASSERT_TRUE(levelUp && levelUp->IsOpen());
            Tap(*levelUp->ClaimButton());
            Frames(60);
        }
    }
    MissionBoard& Board() { return *Session().GetMissionBoard(); }
    // The cast is not checked at run time, so the id must belong to a shop.
    ShopManager& Shop(const char* id) {
        return static_cast<ShopManager&>(*Session().GetMap()->GetElement(id));
    }
    // The player walks into the market's cash pile with that much on it.
    void CollectAtMarket(int cash) {
        // Cash already lying on the pile is collected along with the new, so a call with 0 just
        // empties it. The exit lets the next call count as a fresh entry.
        CashStack& stack = *Shop("shop_market").GetCashStack();
        stack.AddCash(cash, nullptr);
        stack.PlayerEnter(*Session().GetPlayer());
        stack.PlayerExit(*Session().GetPlayer());
    }
    // Keeps the board's order, so comparing the result checks the order of the missions as well as
    // which ones are shown.
    std::vector<std::string> ShownIds() {
        std::vector<std::string> ids;
        for (const Mission* mission : Board().Shown()) {
            ids.push_back(static_cast<const ShopMission*>(mission)->Data().Id());
        }
        return ids;
    }
    // Looks through all missions and not just the shown ones, so a test can also reach one that
    // still waits or is already claimed.
    ShopMission& Find(const std::string& id) {
        for (const auto& mission : Board().Missions()) {
            if (mission->Data().Id() == id) {
                return *mission;
            }
        }
        throw std::runtime_error("no mission " + id);
    }
    // Looked up afresh at each call, as a restart of the session replaces the scene and its
    // widgets.
    UITaskButton& TaskButton() { return *world->FindFirstObjectByType<UITaskButton>(); }
    UITasksMidScreen& Banner() { return *world->FindFirstObjectByType<UITasksMidScreen>(); }
    // Goes through the HUD button like a player, then waits for the popup to open.
    MissionsPopup& OpenTasks() {
        Tap(*TaskButton().Widgets().button);
        Frames(30);
        return *Session().GetPopupManager()->GetPopupOfType<MissionsPopup>();
    }
    SaveMap StoredPlayer() { return DataSerializer::Deserialize(store.GetString(kPlayerKey)); }
    // Meant for the time between two sessions, so that the next one starts from the edited record.
    void StorePlayer(const SaveMap& record) {
        store.SetString(kPlayerKey, DataSerializer::Serialize(record));
        store.Save();
    }
};

TEST_F(MissionBoardTest, OpensAtTheLevelWhoseUnlocksNameMissionsShowingTheFirstThree) {
    // Worked out from the economy data alone, before there is a session.
    EXPECT_EQ(MissionBoard::UnlockLevel(economy->GameBalance), 2);
    StartSession();
    EXPECT_FALSE(Board().Unlocked());
    EXPECT_TRUE(Board().Shown().empty());
    EXPECT_FALSE(TaskButton().Widgets().view->ActiveSelf());
    EXPECT_EQ(Banner().CurrentMission(), nullptr);
    EXPECT_FALSE(Banner().Widgets().view->ActiveSelf());
    CollectAtMarket(150);  // before the board opens: counts for nothing

    ReachLevel(2);
    EXPECT_TRUE(Board().Unlocked());
    EXPECT_EQ(ShownIds(),
              (std::vector<std::string>{"sell_wheat_10", "collect_cash_100", "build_bakery"}));
    // The 150 collected earlier would have filled this mission's 100, so a zero shows that none of
    // it was counted.
    EXPECT_EQ(Find("collect_cash_100").MissionProgress().FulfilledAmount, 0);
    // Fourth in the list: it waits until one of the first three is claimed.
    EXPECT_FALSE(Find("upgrade_2").Activated());
    EXPECT_TRUE(TaskButton().Widgets().view->ActiveSelf());
    // The button is visible but carries no mark, as no mission is ready to claim yet.
    EXPECT_FALSE(TaskButton().Widgets().notificationContainer->ActiveSelf());
    EXPECT_EQ(Banner().CurrentMission(), &Find("sell_wheat_10"));
    EXPECT_TRUE(Banner().Widgets().view->ActiveSelf());
}

TEST_F(MissionBoardTest, ShownMissionsCountWhatHappensInTheShops) {
    StartSession();
    // Without this the first walk below would pick up the starting cash too, and the mission would
    // show more than 60.
    CollectAtMarket(0);  // the starting cash, before the board opens
    ReachLevel(2);
    CollectAtMarket(60);
    EXPECT_EQ(Find("collect_cash_100").MissionProgress().FulfilledAmount, 60);
    CollectAtMarket(60);
    // 60 + 60 makes 120, but the progress stops at the required 100.
    EXPECT_TRUE(Find("collect_cash_100").Completed());
    EXPECT_EQ(Find("collect_cash_100").MissionProgress().FulfilledAmount, 100);
    EXPECT_TRUE(TaskButton().Widgets().notificationContainer->ActiveSelf());

    EXPECT_FALSE(Find("build_bakery").Completed());
    Shop("shop_bakery").Unlock();
    Shop("shop_bakery").Build(false);
    EXPECT_TRUE(Find("build_bakery").Completed());
}

TEST_F(MissionBoardTest, AClaimedMissionPaysAndTheNextTakesItsPlaceEvenOnTheBanner) {
    StartSession();
    ReachLevel(2);
    // The reference stays good after the claim: the mission leaves the shown ones but remains on
    // the board.
    ShopMission& first = Find("sell_wheat_10");
    first.MissionProgress().FulfilledAmount = first.RequiredAmount;  // as ten sales leave it
    // Read just before the tap, so the difference afterwards is the reward alone.
    const int cash = Stats().Cash();
    Tap(*Banner().Widgets().button);
    EXPECT_TRUE(first.MissionProgress().RewardObtained);
    EXPECT_FALSE(first.Activated());
    EXPECT_EQ(Stats().Cash(), cash + first.Reward().Cash);
    // The others move up and the fourth mission fills the free third place.
    EXPECT_EQ(ShownIds(),
              (std::vector<std::string>{"collect_cash_100", "build_bakery", "upgrade_2"}));
    EXPECT_TRUE(Find("upgrade_2").Activated());
    Shop("shop_market").IncreaseUpgrade(StatIncreaseType::MoveSpeed);
    Shop("shop_market").IncreaseUpgrade(StatIncreaseType::HiredAmount);  // a hire, not an upgrade
    // Two purchases were made, but only the move speed counts, so the progress is 1 and not 2.
    EXPECT_EQ(Find("upgrade_2").MissionProgress().FulfilledAmount, 1);
    EXPECT_EQ(Banner().CurrentMission(), &Find("collect_cash_100"));
}

TEST_F(MissionBoardTest, PopupRowsClaimOnceAndSendUnfinishedOnesToHelp) {
    StartSession();
    ReachLevel(2);
    CollectAtMarket(100);
    MissionsPopup& popup = OpenTasks();
    ASSERT_EQ(popup.Rows().size(), 3u);
    // The rows follow the order of the shown missions, so row 1 is the second one. The assertion
    // below makes sure of it before the widgets are read.
    MissionsPopupMission& done = *popup.Rows()[1];
    ASSERT_EQ(done.GetMission(), &Find("collect_cash_100"));
    const auto& widgets = done.Widgets();
    EXPECT_TRUE(widgets.completedContainer->ActiveSelf());
    EXPECT_FALSE(widgets.inProgressContainer->ActiveSelf());
    EXPECT_TRUE(widgets.button->IsInteractable());
    EXPECT_EQ(widgets.progressText->Text(), "100/100");

    const int cash = Stats().Cash();
    Tap(*widgets.button);
    // The second tap meets a button that the claim has already disabled; the cash below must have
    // risen by one reward only.
    Tap(*widgets.button);
    EXPECT_EQ(Stats().Cash(), cash + Find("collect_cash_100").Reward().Cash);
    EXPECT_TRUE(widgets.rewardClaimedContainer->ActiveSelf());
    EXPECT_FALSE(widgets.completedContainer->ActiveSelf());
    EXPECT_FALSE(widgets.button->IsInteractable());
    // Claimed missions out of all in the economy data, not out of the three rows on show.
    EXPECT_EQ(popup.Widgets().tasksFinishedText->Text(),
              "1/" + std::to_string(economy->Missions.Items().size()));

    MissionsPopupMission& unfinished = *popup.Rows()[0];
    EXPECT_TRUE(unfinished.Widgets().inProgressContainer->ActiveSelf());
    // On an unfinished mission the same button pays nothing: it closes the popup and moves the
    // camera instead.
    Tap(*unfinished.Widgets().button);
    Frames(30);
    EXPECT_FALSE(popup.IsOpen());
    EXPECT_TRUE(Session().GetCameraController()->IsFocusing());
    EXPECT_FALSE(Find("sell_wheat_10").MissionProgress().RewardObtained);
}

TEST_F(MissionBoardTest, ARestartKeepsProgressAndClaims) {
    StartSession();
    ReachLevel(2);
    CollectAtMarket(100);
    // Claims on the mission itself, without the popup, since only the saving matters here. The
    // claim brings upgrade_2 in, so the purchase below counts for it.
    Find("collect_cash_100").ClaimRewards();
    CollectAtMarket(0);
    Shop("shop_market").IncreaseUpgrade(StatIncreaseType::CarryCapacity);
    // Ending the session stores the progress that the next one restores.
    EndSession();

    StartSession();
    EXPECT_TRUE(Board().Unlocked());
    EXPECT_TRUE(Find("collect_cash_100").MissionProgress().RewardObtained);
    EXPECT_EQ(Find("upgrade_2").MissionProgress().FulfilledAmount, 1);
    EXPECT_EQ(ShownIds(), (std::vector<std::string>{"sell_wheat_10", "build_bakery", "upgrade_2"}));
}

// Damaged or outdated records of the board, each with one warning and nothing else lost.
TEST_F(MissionBoardTest, RestoreDropsRecordsItCannotUseWithOneWarning) {
    struct Case {
        const char* name;
        SaveMap missions;
        int collected;  // collect_cash_100's amount after the restore
    };
    // Builds one saved mission. The key has to be spelt as the board spells it in its saves, or
    // the amount would not be found. A null id leaves the entry out altogether.
    const auto record = [](const char* id, int amount) {
        SaveMap map{{"FullfilledAmount", amount}};
        if (id != nullptr) {
            map.Set("Id", std::string(id));
        }
        return SaveValue(std::move(map));
    };
    // What can be used survives: beside the unknown sell_apples_5 the 40 is kept, and 5000 is cut
    // to the required 100. With no id nothing can be matched, and with another version the whole
    // list is dropped, so both leave 0.
    const Case cases[] = {
        {"unknown id",
         SaveMap{{"Version", 1},
                 {"Records", SaveList{record("sell_apples_5", 3), record("collect_cash_100", 40)}}},
         40},
        {"no id", SaveMap{{"Version", 1}, {"Records", SaveList{record(nullptr, 3)}}}, 0},
        {"amount past the required",
         SaveMap{{"Version", 1}, {"Records", SaveList{record("collect_cash_100", 5000)}}}, 100},
        {"other version",
         SaveMap{{"Version", 7}, {"Records", SaveList{record("collect_cash_100", 40)}}}, 0},
    };
    for (const Case& c : cases) {
        // An ordinary run writes a complete player record. Only its missions are then replaced, so
        // the warning counted below can come from nothing else in it.
        StartSession();
        EndSession();
        SaveMap player = StoredPlayer();
        player.Set("Missions", c.missions);
        StorePlayer(player);
        // Opened after the first session and before the second, so it holds only what this restore
        // logs.
        engine::LogCapture log;
        StartSession();
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u) << c.name;
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u) << c.name;
        // Read from a board that may still be locked: the missions exist and hold their progress
        // before they are shown.
        EXPECT_EQ(Find("collect_cash_100").MissionProgress().FulfilledAmount, c.collected)
            << c.name;
        EndSession();
    }
}

}  // namespace
}  // namespace farmshop
