/*
 * Plays sessions of the farm scene one after another over a store and checks what each start
 * restores, what the running game does, and what a save leaves behind. Most tests follow one
 * pattern: start, change something, end the session, which saves, and perhaps edit the stored
 * records before starting again. Such edits belong between sessions, since the save on quitting
 * would overwrite them. The fixtures build on one another: the first keeps its store in memory,
 * the next puts it in a file, and the parameterised one damages that file. A separate fixture
 * brings every shop to an idle late game to count allocations and watch the figures.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include <sqlite3.h>

#include "app/GameFolders.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/Renderer.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "game/economy/EconomyData.h"
#include "game/economy/PlayerStats.h"
#include "game/presentation/CameraController.h"
#include "game/presentation/SpotPriceTag.h"
#include "game/presentation/UnlockerReachLevelIndicator.h"
#include "game/save/DataContainer.h"
#include "game/save/DataSerializer.h"
#include "game/save/SaveJson.h"
#include "game/scene/GameController.h"
#include "game/scene/GameScene.h"
#include "game/scene/MapManager.h"
#include "game/session/MapElement.h"
#include "game/ui/GameUI.h"
#include "game/ui/LevelUpPopup.h"
#include "game/ui/PlayerUI.h"
#include "game/ui/PopupManager.h"
#include "game/ui/ShopPopupRequests.h"
#include "game/ui/UpgradePopup.h"
#include "game/world/BuildSiphon.h"
#include "game/world/CashStack.h"
#include "game/world/Confetti.h"
#include "game/world/Figure.h"
#include "game/world/FlyingCurrency.h"
#include "game/world/HiredEmployee.h"
#include "game/world/ItemStack.h"
#include "game/world/Map.h"
#include "game/world/MapLayout.h"
#include "game/world/Player.h"
#include "game/world/PlayerControls.h"
#include "game/world/ShopManager.h"
#include "game/world/ShopStorage.h"
#include "game/world/Siphon.h"
#include "game/world/SiphonSpot.h"
#include "services/core/AudioController.h"
#include "services/core/SoundBank.h"
#include "tests/game/scene/FarmSceneTest.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/TempFolder.h"

namespace farmshop {
namespace {

constexpr const char* kWheatSite = "site_market_wheat_shelf";
constexpr const char* kCornSite = "site_market_corn_shelf";
constexpr const char* kPlayerKey = "PlayerSaveData";
constexpr const char* kMapKey = "MapSaveData";

using Path = std::vector<std::string>;

// The value at the path of nested maps, or null.
const SaveValue* Find(const SaveMap& root, const Path& path) {
    // Walks one key at a time. For {"Stats", "Cash"} it finds Stats, reads it as a map and looks
    // up Cash in that. A value on the way that is no map leaves map null, so the next key returns
    // null; after the last key that null does no harm. An empty path gives null.
    const SaveMap* map = &root;
    const SaveValue* value = nullptr;
    for (const std::string& key : path) {
        if (map == nullptr || (value = map->Find(key)) == nullptr) {
            return nullptr;
        }
        map = value->As<SaveMap>();
    }
    return value;
}

// Every key but the last must already lead to a map, since the lookups are not checked. The last
// key is set whether or not it exists, and the path needs at least one. For {"Stats", "Cash"} the
// loop steps into Stats and Set then writes Cash.
void Put(SaveMap& root, const Path& path, SaveValue value) {
    SaveMap* map = &root;
    for (std::size_t i = 0; i + 1 < path.size(); ++i) {
        map = map->Find(path[i])->As<SaveMap>();
    }
    map->Set(path.back(), std::move(value));
}

// JSON text, so that a failed comparison shows the values.
std::string Shown(const SaveValue* value) {
    // A missing value becomes text too, so a field that was not saved fails the comparison instead
    // of being dereferenced. The value is wrapped in a map because the JSON conversion takes one.
    return value != nullptr ? SaveMapToJson(SaveMap{{"value", *value}}).dump() : "absent";
}

// The warnings of the restore's repairs, apart from any other warning of a start.
std::size_t Repairs(const engine::LogCapture& log) {
    return std::ranges::count_if(log.Lines(), [](const engine::LogLine& line) {
        return line.level == engine::LogLevel::Warning && line.text.starts_with("The saved ");
    });
}

// The two lists are stored side by side, the nth multiplier belonging to the nth id. They may
// differ in length here, which some hostile records use on purpose.
SaveMap ItemRecord(std::vector<std::string> ids, std::vector<float> multipliers) {
    SaveList idList(ids.begin(), ids.end());
    SaveList multiplierList(multipliers.begin(), multipliers.end());
    return SaveMap{{"Items", std::move(idList)},
                   {"ItemValueMultipliers", std::move(multiplierList)}};
}

// The real farm scene from the designer data, over a store that outlives each session.
class GameSessionTest : public FarmSceneTest {
protected:
    // The id must exist, as the result is dereferenced unchecked.
    MapElement& Element(std::string_view id) { return *Session().GetMap()->GetElement(id); }
    // The cast is unchecked, so the id must be that of a shop.
    ShopManager& Shop(std::string_view id) { return static_cast<ShopManager&>(Element(id)); }
    int CashOnPiles() {
        int cash = 0;
        for (const auto& shop : Session().GetMapManager()->Shops()) {
            cash += shop->GetCashStack()->StoredCash();
        }
        return cash;
    }
    SaveMap StoredRecord(const char* key) {
        return DataSerializer::Deserialize(store.GetString(key));
    }
    // Call it between sessions: a running one would write its own state over the record when it
    // ends.
    void StoreRecord(const char* key, const SaveMap& record) {
        store.SetString(key, DataSerializer::Serialize(record));
        store.Save();
    }
    // The player stands on the wheat site's payment pad with cash to spare until it is built;
    // false when ten seconds were not enough.
    bool PayForTheWheatSite() {
        // Far more than the site's price, so the wallet cannot run out before the site is built.
        Stats().AddCash(1000);
        const auto* payment =
            Element(kWheatSite).GetGameObject().GetComponentInChildren<SiphonSpot>();
        // The player is put on the pad rather than walked there, so the path does not count
        // towards the time.
        Session().GetPlayer()->GetTransform().SetPosition(payment->GetTransform().Position());
        const auto& wheat = static_cast<const BuildSiphon&>(Element(kWheatSite));
        // 600 frames at 1/60 second are ten seconds, and the loop leaves as soon as the site is
        // built.
        for (int frame = 0; frame < 600 && !wheat.Built(); ++frame) {
            Frames(1);
        }
        return wheat.Built();
    }
    // The camera hangs under this transform, which is what a tour moves, so the tests measure it
    // and not the camera itself.
    engine::Transform& CameraPivot() {
        return *Session().GetCameraController()->GetCamera()->GetTransform().Parent();
    }
};

TEST_F(GameSessionTest, FirstStartPutsTheStartingCashOnTheMapManagersStack) {
    GameController& session = StartSession();
    EXPECT_TRUE(session.FirstStart());
    EXPECT_TRUE(session.Initialized());
    EXPECT_EQ(Stats().Level(), 1);
    // The starting cash is not in the wallet: it lies on a pile until the player collects it.
    EXPECT_EQ(Stats().Cash(), 0);
    EXPECT_EQ(session.GetMapManager()->GetCashStack()->StoredCash(),
              economy->GameBalance.StartingCash);
    EXPECT_TRUE(Element(kWheatSite).IsUnlocked());
    // The corn site is locked until the wheat site is paid for.
    EXPECT_FALSE(Element(kCornSite).IsUnlocked());
}

// The counters follow the wallet from the session's first frame, the cash rolling to each new
// amount, and the bar runs out at the top.
TEST_F(GameSessionTest, HudShowsTheWalletAndTheLevelsStep) {
    GameController& session = StartSession();
    const PlayerUI& hud = session.GetGameUI()->GetPlayerUI();
    Stats().AddCash(1234);
    Stats().AddPremiumCurrency(1500);
    Frames(1);
    // One frame after the cash arrives the label must still be counting, so the final text would
    // be wrong here.
    EXPECT_NE(hud.CashLabel()->Text(), "1.2K") << "the cash counts up to the new amount";
    // Gems are shown at once and in full, while 1234 cash is shortened to 1.2K.
    EXPECT_EQ(hud.PremiumLabel()->Text(), "1500");
    Frames(30);
    EXPECT_EQ(hud.CashLabel()->Text(), "1.2K");
    EXPECT_EQ(hud.LevelLabel()->Text(), "1");
    // Entry 0 is the XP needed to get from level 1 to level 2.
    EXPECT_FLOAT_EQ(hud.XPSlider()->MaxValue(),
                    static_cast<float>(economy->GameBalance.LevelUpXPRequiered[0]));
    EXPECT_FALSE(session.GetGameUI()->SavingNotice()->GetGameObject().ActiveInHierarchy());
    EndSession();

    SaveMap player = StoredRecord(kPlayerKey);
    // Edits the saved level instead of playing up to it, then starts again from the changed
    // record.
    Put(player, {"Stats", "LevelIndex"}, SaveValue(economy->GameBalance.TopLevel()));
    StoreRecord(kPlayerKey, player);
    const PlayerUI& top = StartSession().GetGameUI()->GetPlayerUI();
    EXPECT_EQ(top.LevelLabel()->Text(), "MAX");
    // At the top there is no next step to measure, so the bar reads full.
    EXPECT_FLOAT_EQ(top.XPSlider()->NormalizedValue(), 1.0f);
}

TEST_F(GameSessionTest, RestartRestoresWhatWasSaved) {
    StartSession();
    Stats().AddCash(123);
    // Unlocked directly, without paying for the wheat site that normally opens it.
    Element(kCornSite).Unlock();
    EndSession();  // quitting saves

    GameController& session = StartSession();
    EXPECT_FALSE(session.FirstStart());
    EXPECT_EQ(Stats().Cash(), 123);
    EXPECT_TRUE(Element(kCornSite).IsUnlocked());
    // A site nobody unlocked stays locked, so the restore does not simply open everything.
    EXPECT_FALSE(Element("site_market_hr_desk").IsUnlocked());
}

// The market's saved upgrade counters arrive with the map, which the session restores after the
// player, and the player's speed and capacity follow them.
TEST_F(GameSessionTest, ShopUpgradesBoughtBeforeARestartStillCount) {
    StartSession();
    // Taken before any upgrade, so these are the values the upgrades add to.
    const float walk = Session().GetPlayer()->MoveSpeed();
    const int carry = Session().GetPlayer()->CarryCapacity();
    Shop("shop_market").IncreaseUpgrade(StatIncreaseType::MoveSpeed);
    Shop("shop_market").IncreaseUpgrade(StatIncreaseType::MoveSpeed);
    Shop("shop_market").IncreaseUpgrade(StatIncreaseType::CarryCapacity);
    EndSession();

    StartSession();
    const Balance& balance = economy->GameBalance;
    ASSERT_EQ(Shop("shop_market").UpgradeSpeed(), 2);
    // Two speed upgrades were bought and one for capacity, so the increments count twice and once.
    // A restore that applied a counter a second time would exceed these sums.
    EXPECT_FLOAT_EQ(Session().GetPlayer()->MoveSpeed(), walk + 2 * balance.PlayerSpeedIncremental);
    EXPECT_EQ(Session().GetPlayer()->CarryCapacity(), carry + balance.PlayerCapacityIncremental);
}

TEST_F(GameSessionTest, CashOnThePilesAndInTheWalletStaysTheSameOverRestarts) {
    StartSession();
    CashStack& market = *Session().GetMapManager()->GetCashStack();
    market.AddCash(137, nullptr);
    Stats().AddCash(9);
    // Piles and wallet are added up, so cash that is lost or paid twice on a restart changes the
    // total.
    const int total = CashOnPiles() + Stats().Cash();
    EXPECT_EQ(total, economy->GameBalance.StartingCash + 137 + 9);
    EndSession();

    // The first restart reads a save written by a new game, the second one written by a restored
    // game. An amount granted at every start would show in either.
    for (int restart = 1; restart <= 2; ++restart) {
        SCOPED_TRACE(restart);
        StartSession();
        EXPECT_EQ(CashOnPiles() + Stats().Cash(), total);
        // The total alone would not notice cash moving from a pile into the wallet.
        EXPECT_EQ(Stats().Cash(), 9);
        EndSession();
    }
}

TEST_F(GameSessionTest, APileShowsItsCashAsBillsThatFlyToThePlayerWhoCollects) {
    StartSession();
    CashStack& market = *Session().GetMapManager()->GetCashStack();
    const LayoutCashStack& pile = layout->shops.front().cashStack;
    const int cash = economy->GameBalance.StartingCash;
    ASSERT_GT(cash, 0);
    // Rounds up, so a remainder still gets a bill: 95 cash at 10 a bill gives (95 + 9) / 10 = 10.
    // The next line caps the number at the pile's maximum.
    const auto bills = static_cast<std::size_t>((cash + pile.cashPerBill - 1) / pile.cashPerBill);
    EXPECT_EQ(market.Bills().size(), std::min(bills, static_cast<std::size_t>(pile.maxBills)));

    Player& player = *Session().GetPlayer();
    // Calls the pile's handler directly, as if the player had stepped on its pad.
    market.PlayerEnter(player);
    // The wallet is paid at once. The bills still in the air are for show and carry no cash of
    // their own.
    EXPECT_EQ(Stats().Cash(), cash);
    Frames(2);
    // Hanging under the player's anchor, the bills follow a player who walks on while they fly.
    EXPECT_EQ(world->FindObjectsByType<FlyingCurrency>().front()->GetTransform().Parent(),
              player.CashReceiveAnchor());
    Frames(60);
    EXPECT_TRUE(world->FindObjectsByType<FlyingCurrency>().empty());
}

TEST_F(GameSessionTest, ACameraTourWaitsWhileTheUpgradePopupIsOpen) {
    StartSession();
    CameraController& camera = *Session().GetCameraController();
    // The session opens with the camera free to be on a tour of its own, so the test first waits
    // up to ten seconds for that to end.
    for (int frame = 0; frame < 600 && camera.IsFocusing(); ++frame) {
        Frames(1);
    }
    ASSERT_FALSE(camera.IsFocusing());
    PopupManager& popups = *Session().GetPopupManager();
    ShopPopupRequest::Request<UpgradePopupRequest>(popups, PopupRequester{}, Shop("shop_market"));
    Frames(30);
    ASSERT_TRUE(popups.IsShowingOrQueuedPopupOfType<UpgradePopup>());

    const glm::vec3 start = CameraPivot().Position();
    const glm::vec3 sight = start + glm::vec3(8.0f, 0.0f, 8.0f);
    // Asked for while the popup is open. The camera counts as focusing from now on, although it
    // does not move yet.
    camera.TemporarilyFocus(sight, false);
    Frames(3 * 60);
    EXPECT_TRUE(camera.IsFocusing());
    // An exact comparison: after three seconds the pivot has not moved at all.
    EXPECT_EQ(CameraPivot().Position(), start);

    popups.ClosePopupOfType<UpgradePopup>();
    // Keeps the smallest distance over the next two seconds instead of the last one, so the check
    // holds even if the camera has already moved on from the spot by the final frame.
    float closest = glm::distance(start, sight);
    for (int frame = 0; frame < 120; ++frame) {
        Frames(1);
        closest = std::min(closest, glm::distance(CameraPivot().Position(), sight));
    }
    EXPECT_LT(closest, 0.01f);
}

TEST_F(GameSessionTest, AShopsFirstUnlockPaysItsStartingCashOnce) {
    StartSession();
    const int startingCash = Shop("shop_bakery").GetShopData()->StartingCash();
    // With an amount of zero, a pile that was paid and one that was not would look the same.
    ASSERT_GT(startingCash, 0);
    EXPECT_EQ(Shop("shop_bakery").GetCashStack()->StoredCash(), 0);
    Stats().AddXP(economy->GameBalance.LevelUpXPRequiered[0]);
    Frames(90);  // the XP counts up over a second, then the level check opens the bakery
    ASSERT_TRUE(Shop("shop_bakery").IsUnlocked());
    EXPECT_EQ(Shop("shop_bakery").GetCashStack()->StoredCash(), startingCash);
    EndSession();

    StartSession();
    EXPECT_TRUE(Shop("shop_bakery").IsUnlocked());
    // The restore brings the shop back unlocked, and paying again at that moment would leave twice
    // the amount on the pile.
    EXPECT_EQ(Shop("shop_bakery").GetCashStack()->StoredCash(), startingCash);
}

TEST_F(GameSessionTest, ALevelUpClosesThePopupsPlaysItsSoundAndOpensTheLevelUpPopupThatPays) {
    StartSession();
    PopupManager& popups = *Session().GetPopupManager();
    // Opened first, so that the level-up has a popup to close.
    ShopPopupRequest::Request<UpgradePopupRequest>(popups, PopupRequester{}, Shop("shop_market"));
    Frames(30);
    ASSERT_TRUE(popups.IsShowingOrQueuedPopupOfType<UpgradePopup>());
    const int cash = Stats().Cash();
    const int premium = Stats().PremiumCurrency();

    Stats().AddXP(economy->GameBalance.LevelUpXPRequiered[0]);
    Frames(90);
    ASSERT_EQ(Stats().Level(), 2);
    EXPECT_FALSE(popups.IsShowingOrQueuedPopupOfType<UpgradePopup>());
    // at() throws if the sound has not been played, and the value of 1 rules out a second play.
    EXPECT_EQ(Session().GetAudioController()->SoundsPlayed().at("levelUp"), 1);
    auto* levelUp = popups.GetPopupOfType<LevelUpPopup>();
    ASSERT_TRUE(levelUp && levelUp->IsOpen());
    EXPECT_EQ(levelUp->LevelText()->Text(), "2");
    const Rewards& rewards = economy->GameBalance.LevelUpCurrencyRewards[0];
    EXPECT_EQ(levelUp->RewardEntries().size(), rewards.rewardType.size());
    int cashReward = 0;
    int premiumReward = 0;
    // Types and amounts are parallel lists in which a type may occur more than once, so the
    // amounts are summed for each currency.
    for (std::size_t i = 0; i < rewards.rewardType.size(); ++i) {
        cashReward += rewards.rewardType[i] == RewardType::Cash ? rewards.amount[i] : 0;
        premiumReward += rewards.rewardType[i] == RewardType::Premium ? rewards.amount[i] : 0;
    }
    // A level that paid nothing could not prove that the claim button pays.
    ASSERT_GT(cashReward, 0);

    const auto& claim =
        *levelUp->ClaimButton()->GetGameObject().GetComponent<engine::RectTransform>();
    // Clicked directly rather than through Tap, which would run a frame: the reward must be in the
    // wallet as soon as the click returns.
    EXPECT_EQ(world->Module<engine::EventSystem>().Click(claim.ScreenRect().Center()),
              &claim.GetGameObject());
    EXPECT_EQ(Stats().Cash(), cash + cashReward);
    EXPECT_EQ(Stats().PremiumCurrency(), premium + premiumReward);
    // Half a second for the popup's closing animation.
    Frames(30);
    EXPECT_FALSE(popups.IsShowingPopup());
}

TEST_F(GameSessionTest, APaidSiteBurstsConfettiAndPlaysTheBuildSoundOnce) {
    StartSession();
    ASSERT_TRUE(PayForTheWheatSite());
    EXPECT_EQ(Session().GetAudioController()->SoundsPlayed().at("build"), 1);
    EXPECT_NE(world->FindFirstObjectByType<Confetti>(), nullptr);

    // The confetti's life in frames and one more, because the cast drops any fraction: a life of 2
    // seconds would give about 120 + 1.
    Frames(static_cast<int>(Confetti::LifeSeconds / kFrame) + 1);
    EXPECT_EQ(world->FindFirstObjectByType<Confetti>(), nullptr);
    EXPECT_EQ(Session().GetAudioController()->SoundsPlayed().at("build"), 1);
}

TEST_F(GameSessionTest, ASalePopsTheBillsOfTheShopsPileAndNotThePileItself) {
    StartSession();
    CashStack& pile = *Session().GetMap()->Shops().front().Get()->GetCashStack();
    engine::Transform& bills = pile.CashParent();
    // Must be a separate transform, because the checks below expect one to grow and the other to
    // stay.
    ASSERT_NE(&bills, &pile.GetTransform()) << "the pile's trigger would punch with its bills";

    pile.Punch();
    Frames(3);
    // Three frames in, the punch is under way and the bills are larger than normal.
    EXPECT_GT(bills.LocalScale().x, 1.0f);
    EXPECT_EQ(pile.GetTransform().LocalScale(), glm::vec3(1.0f));
    // The length of the punch in frames and one more. The scale must then be back at exactly 1, or
    // repeated sales would leave the bills a little off each time.
    Frames(static_cast<int>(CashStack::SalePunchSeconds / kFrame) + 1);
    EXPECT_EQ(bills.LocalScale(), glm::vec3(1.0f));
}

TEST_F(GameSessionTest, RestoredSitesDoNotSendTheCameraOnATourAgain) {
    StartSession();
    // Paying for the wheat site unlocks the corn site, which the camera shows.
    ASSERT_TRUE(PayForTheWheatSite());
    // Proves that the first session did send the camera off, without which the check after the
    // restart would mean nothing.
    EXPECT_TRUE(Session().GetCameraController()->IsFocusing());
    EndSession();

    // The wheat site's restore unlocks the corn site again before the corn site's own record,
    // which says the camera has shown it, is read.
    StartSession();
    Frames(2);
    EXPECT_TRUE(Element(kCornSite).IsUnlocked());
    EXPECT_FALSE(Session().GetCameraController()->IsFocusing());
}

TEST_F(GameSessionTest, SavesEverySixtySecondsOfGameTimeAndOnPause) {
    GameController& session = StartSession();
    // With the frame StartSession ran this is just over 59 seconds, still short of the first save.
    // The 120 frames after it pass the minute once, so one save is expected.
    Frames(59 * 60);
    EXPECT_EQ(session.SaveCount(), 0);
    Frames(2 * 60);
    EXPECT_EQ(session.SaveCount(), 1);
    // Pausing saves at once and does not wait for the next minute.
    world->NotifyPause(true);
    EXPECT_EQ(session.SaveCount(), 2);
    EXPECT_TRUE(session.IsPaused());
    EXPECT_TRUE(store.HasKey("MapSaveData"));
    // The pause was the second save, which moved the first one's record to this key.
    EXPECT_TRUE(store.HasKey("PlayerSaveData.previous"));
}

// The same session over a store file, read back by a second store as the next start would.
class GameSessionOnDiskTest : public GameSessionTest {
protected:
    // The folder is built before this body runs, so the path is ready. The store object is
    // replaced here, before a test passes its address to StartSession.
    GameSessionOnDiskTest() { store = engine::PreferenceStore::Open(StoreFile()); }
    std::filesystem::path StoreFile() const { return _folder / engine::PreferenceStore::FileName; }
    // Opens the file afresh, so it returns what has reached the disk and not what the session's
    // store holds in memory.
    std::string PlayerOnDisk() const {
        return engine::PreferenceStore::Open(StoreFile()).GetString("PlayerSaveData");
    }

    engine::TempFolder _folder;
};

// Another connection holds the store's write lock for 50 ms, the way a slow disk keeps the writer
// thread busy: until then the file still holds the save before.
class BriefWriteLock {
public:
    explicit BriefWriteLock(const std::filesystem::path& file) {
        sqlite3_open(file.c_str(), &_database);
        // BEGIN IMMEDIATE takes the write lock at once without changing anything, so other
        // connections can still read but their writes must wait.
        EXPECT_EQ(sqlite3_exec(_database, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
        // The lock is released on a second thread, since the test's own thread is meant to be
        // blocked in the save meanwhile.
        _release = std::thread([this] {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            sqlite3_exec(_database, "COMMIT", nullptr, nullptr, nullptr);
        });
    }
    ~BriefWriteLock() {
        // Joined before the close, as the thread still uses the connection for its COMMIT.
        _release.join();
        sqlite3_close(_database);
    }
    BriefWriteLock(const BriefWriteLock&) = delete;
    BriefWriteLock& operator=(const BriefWriteLock&) = delete;

private:
    sqlite3* _database = nullptr;
    std::thread _release;
};

// The periodic save leaves the frame for the store's writer thread; pause and quit wait for it.
TEST_F(GameSessionOnDiskTest, PauseAndQuitWaitUntilTheSaveIsOnTheDisk) {
    StartSession();
    Stats().AddCash(7);
    {
        // The lock lives for this block, so it covers both the save and the read that follows it.
        BriefWriteLock lock(StoreFile());
        world->NotifyPause(true);
        // If the pause returned early, the file would still lack this save and differ from the
        // store. Comparing straight away, inside the lock's block, leaves the writer no extra
        // time.
        EXPECT_EQ(PlayerOnDisk(), store.GetString("PlayerSaveData"));
    }
    // Changes the wallet so that the next save differs from the one already on the disk. With
    // equal records a quit that did not wait would go unnoticed.
    Stats().AddCash(5);
    {
        BriefWriteLock lock(StoreFile());
        EndSession();
        EXPECT_EQ(PlayerOnDisk(), store.GetString("PlayerSaveData"));
    }
}

// Runs SQL on the closed store file, as another program or a damaged disk would leave it.
void RunSql(const std::filesystem::path& file, const char* sql) {
    // The session's store must be closed first, so that the change is made to a finished file and
    // is there when the store opens again.
    sqlite3* database = nullptr;
    sqlite3_open(file.c_str(), &database);
    EXPECT_EQ(sqlite3_exec(database, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql;
    sqlite3_close(database);
}

// The order matters: the test uses the value as an index into its list of expected cash.
enum class Resumes { LastPair, PairBefore, NewGame };

// One way to damage the store, with what the next start must do: which save it resumes from,
// whether it can save afterwards, and a piece of text that must occur in the log.
struct StoreCase {
    const char* name;
    const char* sql;  // run on a store holding two saved pairs; null for a folder in its place
    Resumes resumes;
    bool saves;
    const char* logSays;
};

// GoogleTest calls this to show the parameter. Without it a failure would print the struct's raw
// bytes.
void PrintTo(const StoreCase& storeCase, std::ostream* out) {
    *out << storeCase.name;
}

class GameSessionStoreTest : public GameSessionOnDiskTest,
                             public ::testing::WithParamInterface<StoreCase> {};

TEST_P(GameSessionStoreTest, DamagedOrUnwritableStoreNeverLosesTheSession) {
    const StoreCase& storeCase = GetParam();
    StartSession();
    // Writes two different pairs: start + 10 by the explicit save and start + 15 by the quit. The
    // cash found after the damage therefore tells which pair was restored.
    const int start = Stats().Cash();
    Stats().AddCash(10);
    Session().SaveData();
    Stats().AddCash(5);
    EndSession();
    store = engine::PreferenceStore::InMemory();  // closes the file
    if (storeCase.sql) {
        RunSql(StoreFile(), storeCase.sql);
    } else {
        // A folder cannot be opened as a database, so this case has neither a save to read nor a
        // place to write.
        std::filesystem::remove(StoreFile());
        std::filesystem::create_directory(StoreFile());
    }
    const bool isFile = std::filesystem::is_regular_file(StoreFile());
    // The file's bytes after the damage and before the new start, for the comparison at the end. A
    // folder has none to read.
    const std::string before = isFile ? engine::ReadText(StoreFile()) : std::string();

    // Captures from before the store is opened, because some complaints may be logged there and
    // not by the session.
    engine::LogCapture log;
    store = engine::PreferenceStore::Open(StoreFile());
    const std::string damagedBytes = store.GetBytes("PlayerSaveData");
    StartSession();
    // Indexed by Resumes: the last pair, the pair before, and a new game with the starting wallet.
    const int expected[] = {start + 15, start + 10, start};
    EXPECT_EQ(Stats().Cash(), expected[static_cast<int>(storeCase.resumes)]);
    // Changes the game and saves it, so that a store that cannot be written has a save to fail on.
    Stats().AddCash(1);
    Session().SaveData();
    Frames(70);  // the HUD looks at the store's health once a second
    const engine::Label* notice = Session().GetGameUI()->SavingNotice();
    EXPECT_EQ(notice->GetGameObject().ActiveInHierarchy(), !storeCase.saves);
    if (!storeCase.saves) {
        EXPECT_NE(notice->Text().find("Progress is not being saved: "), std::string::npos);
    }
    EndSession();

    bool logged = false;
    for (const auto& line : log.Lines()) {
        logged = logged || line.text.find(storeCase.logSays) != std::string::npos;
    }
    EXPECT_TRUE(logged) << "no log line says '" << storeCase.logSays << "'";
    EXPECT_EQ(store.Saving().Ok(), storeCase.saves) << store.Saving().failure;
    // The database file itself must not be set aside in any of these cases: the damage is to its
    // content, or the path holds something else.
    EXPECT_FALSE(std::filesystem::exists(_folder / "prefs.sqlite.corrupt-1"));
    // For a store that cannot save, the rest is to prove that the file kept its bytes. What
    // follows reads back new saves, which these cases do not have.
    if (!storeCase.saves) {
        if (isFile) {
            EXPECT_EQ(engine::ReadText(StoreFile()), before) << "a store that fails is untouched";
        }
        return;
    }
    // A further store on the same file, so the checks see what the next start would read.
    engine::PreferenceStore reopened = engine::PreferenceStore::Open(StoreFile());
    // Compares the number of top-level fields, so an earlier save that was cut down or empty would
    // differ from the current one.
    EXPECT_EQ(DataSerializer::Deserialize(reopened.GetString("PlayerSaveData.previous")).size(),
              DataSerializer::Deserialize(reopened.GetString("PlayerSaveData")).size());
    if (!damagedBytes.empty() && !reopened.HoldsString("PlayerSaveData")) {
        EXPECT_EQ(reopened.GetString("PlayerSaveData.damaged"), damagedBytes);
    }
}

// The casts change a value's type while its row stays. Removing the player's record alone falls
// back to the pair before, while the LIKE pattern also removes the previous copy, so neither pair
// is complete and a new game starts. SQLite can read through a view but not write to it, hence the
// last pair resumes and saving fails. A table without the key and value columns gives nothing to
// restore. The final lambda names the tests, so case names must be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    GameSession, GameSessionStoreTest,
    ::testing::Values(
        StoreCase{"PlayerAsBlob",
                  "UPDATE prefs SET value = CAST(value AS BLOB) WHERE key = 'PlayerSaveData'",
                  Resumes::PairBefore, true, "is damaged (a value that is not text)"},
        StoreCase{"MapAsInteger", "UPDATE prefs SET value = 7 WHERE key = 'MapSaveData'",
                  Resumes::PairBefore, true, "is damaged (a value that is not text)"},
        StoreCase{"PlayerMissing", "DELETE FROM prefs WHERE key = 'PlayerSaveData'",
                  Resumes::PairBefore, true, "'PlayerSaveData' is missing"},
        StoreCase{"BothPairsMissing", "DELETE FROM prefs WHERE key LIKE 'PlayerSaveData%'",
                  Resumes::NewGame, true, "No usable earlier save"},
        StoreCase{"ViewInsteadOfTable",
                  "ALTER TABLE prefs RENAME TO data; CREATE VIEW prefs AS SELECT * FROM data",
                  Resumes::LastPair, false, "Progress cannot be saved"},
        StoreCase{"DatabaseOfAnotherProgram",
                  "DROP TABLE prefs; CREATE TABLE prefs (name, data, extra)", Resumes::NewGame,
                  false, "progress is not being saved"},
        StoreCase{"FolderInItsPlace", nullptr, Resumes::NewGame, false,
                  "progress is not being saved"}),
    [](const ::testing::TestParamInfo<StoreCase>& param) { return param.param.name; });

TEST_F(GameSessionTest, DamagedSaveIsKeptAsideAndThePreviousPairRestored) {
    StartSession();
    Stats().AddCash(10);
    Session().SaveData();  // the pair that becomes "previous"
    Stats().AddCash(5);
    EndSession();
    // Damages the player's record alone. The map's record from the same save is still good.
    store.SetString("PlayerSaveData", "not a save!");
    store.Save();

    engine::LogCapture log;
    StartSession();
    EXPECT_FALSE(Session().FirstStart());
    // The 10 of the first save and not the 15 of the damaged one.
    EXPECT_EQ(Stats().Cash(), 10);
    EXPECT_EQ(store.GetString("PlayerSaveData.damaged"), "not a save!");
    EXPECT_GE(log.Count(engine::LogLevel::Error), 1u);

    // Later saves never write over the damaged copy.
    EndSession();
    // Checked again after a second save: the current record is replaced by a good one while the
    // copy set aside stays.
    EXPECT_EQ(store.GetString("PlayerSaveData.damaged"), "not a save!");
    EXPECT_NE(store.GetString("PlayerSaveData"), "not a save!");
}

TEST_F(GameSessionTest, DamagedSaveWithoutUsablePreviousStartsANewGame) {
    // Written into a new store before any session has run, so there is no earlier pair to fall
    // back on.
    store.SetString("MapSaveData", "ewA=");
    store.SetString("PlayerSaveData", "ewA");  // cut short
    engine::LogCapture log;
    StartSession();
    EXPECT_TRUE(Session().FirstStart());
    EXPECT_TRUE(Session().Initialized());
    // Even when a new game starts, the unreadable text is kept for later.
    EXPECT_EQ(store.GetString("PlayerSaveData.damaged"), "ewA");
}

TEST_F(GameSessionTest, SaveOfTheWrongShapeRestartsTheSceneFromTheSaveBefore) {
    StartSession();
    Stats().AddCash(10);
    Session().SaveData();
    Session().SaveData();  // the good pair is now both current and previous
    EndSession();
    DataContainer wrongShape;
    wrongShape.Set("MapElements", 5);  // parses, but is no map of records
    // Written with the game's own serialiser, so the text reads back without an error and the
    // fault comes to light only when the map is restored.
    store.SetString("MapSaveData", DataContainer::ToString(wrongShape));
    store.Save();

    engine::LogCapture log;
    StartSession();
    Frames(2);  // the failed start reloads the scene at the end of its frame
    // Session() dereferences the instance, so its presence is checked first after the scene has
    // been rebuilt.
    ASSERT_NE(GameController::TryInstance(), nullptr);
    EXPECT_TRUE(Session().Initialized());
    // The copy set aside is the record exactly as it was stored.
    EXPECT_EQ(store.GetString("MapSaveData.damaged"), DataContainer::ToString(wrongShape));
    EXPECT_GE(log.Count(engine::LogLevel::Error), 1u);
}

struct HostileCase {
    const char* name;
    const char* record;  // the store's key
    Path field;
    SaveValue hostile;
    SaveValue survives;  // as the first save after the restore writes it
};

// Each hostile value is put into a good stored pair and restored by the real scene, which warns
// once for the record and saves what is left of it.
TEST_F(GameSessionTest, HostileSavedValuesAreClampedOrDroppedWithOneWarningPerRecord) {
    // An ordinary session supplies the limits the cases expect and, through its quit, a good pair
    // to spoil.
    StartSession();
    const int topLevel = economy->GameBalance.TopLevel();
    const ShopData& market = *Shop("shop_market").GetShopData();
    // Two limits apply, the shop's cap on hires and the workers it has, and the lower one wins: a
    // cap of 5 with 3 workers gives 3.
    const int hires =
        std::min(market.MaxHiredAmount(), static_cast<int>(Shop("shop_market").Employees().size()));
    const int shelfCapacity =
        static_cast<ShopStorage&>(Element("shelf_market_wheat")).GetItemStack()->MaxItemCount();
    EndSession();
    // Read after the session has ended, since the quit is what writes them.
    const SaveMap goodPlayer = StoredRecord(kPlayerKey);
    const SaveMap goodMap = StoredRecord(kMapKey);

    const int intMin = std::numeric_limits<int>::min();
    const int intMax = std::numeric_limits<int>::max();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Path stats = {"Stats"};
    const Path shop = {"MapElements", "shop_market"};
    const Path shelf = {"MapElements", "shelf_market_wheat", "ItemStack"};
    // Takes the path by value, so the shared prefix stays as it is: at(stats, {"Cash"}) gives
    // {"Stats", "Cash"}.
    auto at = [](Path path, std::initializer_list<const char*> keys) {
        path.insert(path.end(), keys.begin(), keys.end());
        return path;
    };
    // Numbers are pulled to the nearest bound, and a shelf keeps as many items as it holds. In the
    // last case gold and corn are dropped. The first wheat loses its NaN and the last has no
    // multiplier, as there are three for four items, so both end up with 1.
    const HostileCase cases[] = {
        {"cash at the int minimum", kPlayerKey, at(stats, {"Cash"}), intMin, 0},
        {"cash at the int maximum", kPlayerKey, at(stats, {"Cash"}), intMax,
         PlayerStats::MaxSavedAmount},
        {"negative XP", kPlayerKey, at(stats, {"XP"}), -5, 0},
        {"negative gems", kPlayerKey, at(stats, {"PremiumCurrency"}), intMin, 0},
        {"level past the table", kPlayerKey, at(stats, {"LevelIndex"}), 1'000'000, topLevel},
        {"negative counter", kMapKey, at(shop, {"SpeedUpgrades"}), -3, 0},
        {"counter past its cap", kMapKey, at(shop, {"CapacityUpgrades"}), 1'000'000,
         market.MaxCapacityUpgradeAmount()},
        {"more hires than workers", kMapKey, at(shop, {"HiredUpgrades"}), 1000, hires},
        {"negative cash pile", kMapKey, at(shop, {"CashStack", "StoredCash"}), -100, 0},
        {"a hundred thousand items on a shelf", kMapKey, shelf,
         ItemRecord(std::vector<std::string>(100'000, "wheat"), std::vector<float>(100'000, 0.5f)),
         ItemRecord(std::vector<std::string>(shelfCapacity, "wheat"),
                    std::vector<float>(shelfCapacity, 0.5f))},
        {"unknown items and a NaN multiplier", kMapKey, shelf,
         ItemRecord({"wheat", "gold", "corn", "wheat"}, {nan, 2.0f, 3.0f}),
         ItemRecord({"wheat", "wheat"}, {1.0f, 1.0f})},
    };
    for (const HostileCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Compared as text, because comparing the two const char pointers would compare addresses.
        const bool inPlayer = std::string_view(c.record) == kPlayerKey;
        SaveMap hostile = inPlayer ? goodPlayer : goodMap;
        Put(hostile, c.field, c.hostile);
        StoreRecord(c.record, hostile);
        // The other record is reset to the good one as well. Otherwise the pair would mix this
        // case with what the session before it saved on quitting.
        StoreRecord(inPlayer ? kMapKey : kPlayerKey, inPlayer ? goodMap : goodPlayer);

        // Created anew for each case, so the counts below belong to this start alone.
        engine::LogCapture log;
        StartSession();
        ASSERT_TRUE(Session().Initialized());
        EXPECT_FALSE(Session().FirstStart());
        EXPECT_EQ(Repairs(log), 1u);
        // A hostile value is repaired with a warning. An error would mean that the record was
        // treated as damaged.
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
        Session().SaveData();
        // Reads the record that was just saved, before the quit writes another one.
        EXPECT_EQ(Shown(Find(StoredRecord(c.record), c.field)), Shown(&c.survives));
        EndSession();
    }
}

// Everything at once, with a megabyte id and 50,000 unknown map elements: the game starts,
// plays, keeps its log lines short and saves a pair the save tool can show.
TEST_F(GameSessionTest, AHostilePairInTheStorePlaysAndSavesAReadablePair) {
    StartSession();
    EndSession();
    SaveMap player = StoredRecord(kPlayerKey);
    SaveMap map = StoredRecord(kMapKey);
    // 1 << 20 is 1,048,576 characters.
    Put(player, {"PlayerId"}, std::string(1 << 20, 'x'));
    Put(player, {"Stats", "Cash"}, std::numeric_limits<int>::min());
    Put(player, {"Stats", "LevelIndex"}, 1'000'000);
    Put(map, {"MapElements", "shop_market", "SpeedUpgrades"}, -1);
    Put(map, {"MapElements", "shelf_market_wheat", "ItemStack"},
        ItemRecord({"wheat"}, {std::numeric_limits<float>::infinity()}));
    // A reference into map, so the elements added below go straight into the record that is
    // stored.
    SaveMap& elements = *map.Find("MapElements")->As<SaveMap>();
    // Counted before the made-up elements go in. At the end the saved map must have this size
    // again, so those are dropped and the real ones kept.
    const std::size_t mapElements = elements.size();
    for (int i = 0; i < 50'000; ++i) {
        elements.Set("made_up_" + std::to_string(i), SaveMap{{"IsUnlocked", true}});
    }
    StoreRecord(kPlayerKey, player);
    StoreRecord(kMapKey, map);

    engine::LogCapture log;
    StartSession();
    ASSERT_TRUE(Session().Initialized());
    Frames(5 * 60);
    EndSession();

    // Player stats, shop, shelf and map.
    EXPECT_EQ(Repairs(log), 4u);
    for (const engine::LogLine& line : log.Lines()) {
        // A message that quoted the megabyte id in full would break this limit. The failure text
        // is shortened for the same reason.
        EXPECT_LT(line.text.size(), 1000u) << line.text.substr(0, 200);
    }
    for (const char* key : {kPlayerKey, kMapKey}) {
        const SaveMap saved = StoredRecord(key);
        EXPECT_NO_THROW(SaveMapToJson(saved)) << key;
        // Nothing was set aside, so both records were repaired in place and not rejected.
        EXPECT_FALSE(store.HasKey(std::string(key) + ".damaged")) << key;
    }
    EXPECT_EQ(StoredRecord(kMapKey).Find("MapElements")->As<SaveMap>()->size(), mapElements);
}

TEST_F(GameSessionTest, TestingModeWithEmptyStringsIsAFirstStartThatIgnoresTheStore) {
    StartSession();
    Stats().AddCash(50);
    EndSession();
    // Every field but isTesting keeps its default; StartSession fills in the economy, the layout
    // and the store.
    GameSceneContext testing;
    testing.isTesting = true;
    GameController& session = StartSession(std::move(testing));
    EXPECT_TRUE(session.IsTesting());
    EXPECT_TRUE(session.FirstStart());
    // The store holds 50 from the session before, so a zero shows that it was not read.
    EXPECT_EQ(Stats().Cash(), 0);
}

TEST_F(GameSessionTest, DesignersSoundsPlayThroughTheMixersGroups) {
    // Captures from before the sounds are opened, so a warning from the loading counts as well as
    // one from the start.
    engine::LogCapture log;
    GameSceneContext context;
    context.sounds =
        std::make_shared<SoundBank>(SoundBank::Open(engine::ResolveDataRoot(GameFolders(), {})));
    AudioController& audio = *StartSession(std::move(context)).GetAudioController();
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u) << "a sound id without a clip";

    EXPECT_TRUE(audio.MusicSource().IsPlaying());
    EXPECT_TRUE(audio.MusicSource().Loop());
    EXPECT_GE(audio.MusicSource().Clip()->Length(), 60.0f) << "the score's tune";
    EXPECT_EQ(audio.MusicSource().OutputGroup()->Name(), "MasterMusic");
    EXPECT_EQ(audio.SoundSource().OutputGroup()->Name(), "MasterSFX");
    // The start may already be playing sounds, so the check looks for one more and not for a fixed
    // number.
    const std::size_t playing = audio.SoundSource().OneShotCount();
    audio.StartSound("pickup");
    EXPECT_EQ(audio.SoundSource().OneShotCount(), playing + 1);
}

TEST_F(GameSessionTest, MarkersShowPricesAndTheLevelsLockedShopsWaitFor) {
    StartSession();
    // Includes inactive tags, on both sides of the comparison, so the tags of locked sites are
    // counted too.
    const auto tags = world->FindObjectsByType<SpotPriceTag>(true);
    EXPECT_EQ(tags.size(), world->FindObjectsByType<SiphonSpot>(true).size());
    const auto wheat = std::ranges::find_if(tags, [](const SpotPriceTag* tag) {
        return tag->Widgets().nameText->Text() == "Wheat Shelf";
    });
    ASSERT_NE(wheat, tags.end());
    EXPECT_EQ((*wheat)->Widgets().requiredAmountText->Text(), "20");

    const std::size_t lockedShops = 5;  // every shop but the market waits for a level
    // Without the argument the search covers active objects only, so a badge that has gone no
    // longer counts.
    EXPECT_EQ(world->FindObjectsByType<UnlockerReachLevelIndicator>().size(), lockedShops);
    Stats().AddXP(economy->GameBalance.LevelUpXPRequiered[0]);
    Frames(120);  // the XP counts up over a second, then the badge shrinks away
    ASSERT_EQ(Stats().Level(), 2);
    // Level 2 opens one shop, so four of the five badges remain.
    EXPECT_EQ(world->FindObjectsByType<UnlockerReachLevelIndicator>().size(), lockedShops - 1);
}

TEST_F(GameSessionTest, PriceTagsShowTheRewardAndMakeRoomWhenThereIsNone) {
    StartSession();
    const auto tags = world->FindObjectsByType<SpotPriceTag>(true);
    const auto found = std::ranges::find_if(tags, [](const SpotPriceTag* tag) {
        return tag->Widgets().nameText->Text() == "Wheat Shelf";
    });
    ASSERT_NE(found, tags.end());
    const SpotPriceTag::Settings& tag = (*found)->Widgets();
    Siphon& siphon = *static_cast<BuildSiphon&>(Element(kWheatSite)).BuildCashSiphon();
    EXPECT_EQ(tag.rewardedXPText->Text(), "+" + std::to_string(siphon.RewardedXP()));
    EXPECT_TRUE(tag.xpLine->ActiveSelf());
    EXPECT_TRUE(tag.cashIcon->ActiveSelf());
    EXPECT_FALSE(tag.coinIcon->ActiveSelf());
    EXPECT_FALSE(tag.premiumIcon->ActiveSelf());
    EXPECT_FALSE(tag.videoIcon->ActiveSelf());

    const auto y = [](const engine::GameObject& widget) {
        return widget.GetComponent<engine::RectTransform>()->AnchoredPosition().y;
    };
    engine::GameObject& priceText = tag.requiredAmountText->GetGameObject();
    engine::GameObject& nameText = tag.nameText->GetGameObject();
    // The positions with a reward shown, to which the later ones are compared.
    const float price = y(priceText);
    const float icon = y(*tag.cashIcon);
    const float name = y(nameText);
    // The same price with a reward of zero. The XP line disappears and the price, its icon and the
    // name each move down by their shift: a price at 30 with a shift of 6 would go to 24.
    siphon.SetRequiredCurrency(siphon.RequiredCurrencies(), 0, false);
    EXPECT_FALSE(tag.xpLine->ActiveSelf());
    EXPECT_FLOAT_EQ(y(priceText), price - tag.priceShift);
    EXPECT_FLOAT_EQ(y(*tag.cashIcon), icon - tag.priceShift);
    EXPECT_FLOAT_EQ(y(nameText), name - tag.nameShift);

    // A price in gems with a reward again. The text must return to its first height, so the shifts
    // are taken from a fixed position and do not add up.
    siphon.SetRequiredCurrency({.PremiumCurrency = 5}, 20, false);
    EXPECT_TRUE(tag.xpLine->ActiveSelf());
    EXPECT_FLOAT_EQ(y(priceText), price);
    EXPECT_TRUE(tag.premiumIcon->ActiveSelf());
    EXPECT_FALSE(tag.cashIcon->ActiveSelf());
    // The label follows the new price at once, with no frame run in between.
    EXPECT_EQ(tag.requiredAmountText->Text(), "5");
}

TEST_F(GameSessionTest, PauseBeforeInitialisationSavesNothing) {
    // Builds the world by hand, because StartSession runs a frame, and in that frame the session
    // would initialise.
    world = std::make_unique<engine::World>();
    GameSceneContext context{economy, layout, &store};
    GameScene::Register(*world, context);
    world->LoadScene(GameScene::Name);  // built, but Start has not run yet
    world->NotifyPause(true);
    // Saving here would write a game that has not been restored yet over the player's real one.
    EXPECT_FALSE(store.HasKey("MapSaveData"));
    EXPECT_FALSE(Session().IsPaused());
}

// Every shop and site built and every worker hired, but no cashier desk: the customers wait at
// the front desks for the player, the shelves stay full and the workers stand idle with goods no
// shelf has room for. Nothing happens, and such a frame must not allocate.
class IdleLateGameTest : public GameSessionTest {
protected:
    GameController& StartIdleLateGame() {
        StartSession();
        // Everything is unlocked before anything is built, so building does not depend on the
        // order in which sites open one another.
        for (const auto& [id, element] : Session().GetMap()->MapElements()) {
            element.Get()->Unlock();
        }
        for (const LayoutShop& shop : layout->shops) {
            Shop(shop.id).Build(true);
            for (std::size_t hire = 0; hire < shop.workerStarts.size(); ++hire) {
                // One hire for each starting place a worker has in the layout, which fills the
                // shop's staff.
                Shop(shop.id).IncreaseUpgrade(StatIncreaseType::HiredAmount);
            }
            for (const LayoutBuildSite& site : shop.buildSites) {
                // Without a cashier the customers are not served, so goods stop moving once the
                // shelves are full.
                if (site.kind != SiteContent::Cashier) {
                    static_cast<BuildSiphon&>(Element(site.id)).Build(true);
                }
            }
        }
        // Ends and starts again, so the measured game is one restored from a save and not one
        // still busy with the building.
        EndSession();
        GameController& session = StartSession();
        Frames(45 * 60);  // the shelves fill and the queues form; the first autosave is at a minute
        return session;
    }

    // Compares the allocation counter before and after each frame, so work done between frames is
    // left out. Frames that make 0, 0, 3 and 1 allocations give a total of 4 and name frame 2 as
    // the first; with none, the index stays at -1.
    void ExpectNoAllocationsIn(int frames) {
        std::size_t allocations = 0;
        int firstAllocatingFrame = -1;
        for (int frame = 0; frame < frames; ++frame) {
            const std::size_t before = testing::AllocationCount();
            Frames(1);
            const std::size_t made = testing::AllocationCount() - before;
            if (made > 0 && firstAllocatingFrame < 0) {
                firstAllocatingFrame = frame;
            }
            allocations += made;
        }
        EXPECT_EQ(allocations, 0u) << "first in frame " << firstAllocatingFrame;
    }

    // The frames a window draws, on a device that draws nothing.
    void DrawOn(engine::RenderDevice* target) {
        // With a device the renderer does its work for each frame; null takes the device away
        // again.
        world->Module<engine::Renderer>().SetDevice(target);
    }

    // Drops the finished frame, so what remains to be measured is the work of the scene and the
    // renderer themselves.
    class DiscardingDevice : public engine::RenderDevice {
    public:
        void DrawFrame(const engine::FrameView&, const engine::RenderSettings&,
                       const engine::DrawList&) override {}
    };
    DiscardingDevice device;
};

TEST_F(IdleLateGameTest, AnIdleLateGameFrameAllocatesNothing) {
    if (!testing::AllocationCountingAvailable()) {
        GTEST_SKIP() << "allocation counting is off under the sanitizers";
    }
    GameController& session = StartIdleLateGame();
    const auto workers = world->FindObjectsByType<HiredEmployee>();
    ASSERT_FALSE(workers.empty());
    // Makes sure the game has really settled: a worker still on an errand would make the measured
    // frames something other than idle.
    for (const HiredEmployee* worker : workers) {
        ASSERT_EQ(worker->CurrentState()->Kind(), HiredEmployee::StateKind::Idle);
        ASSERT_FALSE(worker->CarriedItems().empty());
    }
    const int saves = session.SaveCount();
    // These 600 frames bring the session to about 55 seconds, with 45 of them spent settling, so
    // the autosave at a minute falls outside. Longer waits would run into it.
    ExpectNoAllocationsIn(10 * 60);
    EXPECT_EQ(session.SaveCount(), saves) << "an autosave is no idle frame";
}

// Drawn, every figure breathes, looks around and holds its goods, and the renderer batches them,
// all in the storage of the frames before.
TEST_F(IdleLateGameTest, AnIdleLateGameFrameInAWindowAllocatesNothing) {
    if (!testing::AllocationCountingAvailable()) {
        GTEST_SKIP() << "allocation counting is off under the sanitizers";
    }
    GameController& session = StartIdleLateGame();
    DrawOn(&device);
    // A second of drawing before the count, in which the renderer's storage can grow to the size
    // it needs.
    Frames(60);
    const int saves = session.SaveCount();
    // Settling, warming up and measuring come to about 51 seconds, again short of the autosave.
    ExpectNoAllocationsIn(5 * 60);
    EXPECT_EQ(session.SaveCount(), saves) << "an autosave is no idle frame";
    // The device is a member of this class and is destroyed before the world in the base class, so
    // it is detached first.
    DrawOn(nullptr);
}

// The builders hand each figure its own character: the workers and customers holding goods hold
// their arms out for them, the others do not, and the walking player strides. Headless, no figure
// moves at all.
TEST_F(IdleLateGameTest, TheFiguresFollowTheirCharactersOnlyWhenDrawn) {
    StartIdleLateGame();
    // Pairs each character with the figure below it once, so the same pairs are checked before and
    // after drawing starts.
    std::vector<std::pair<const Character*, const Figure*>> figures;
    for (const Character* character : world->FindObjectsByType<Character>()) {
        figures.emplace_back(character,
                             character->GetGameObject().GetComponentInChildren<Figure>());
        ASSERT_NE(figures.back().second, nullptr) << character->GetGameObject().Name();
    }
    // At least one customer must be holding goods, or the check of outstretched arms would not
    // cover customers.
    ASSERT_GT(std::ranges::count_if(figures,
                                    [](const auto& pair) {
                                        return pair.first->IsCustomer() &&
                                               pair.first->IsCarryingItem();
                                    }),
              0);
    PlayerControls::moveInput = {1.0f, 0.0f};  // across the screen, at full speed
    Frames(30);
    for (const auto& [character, figure] : figures) {
        // Exactly zero, although the player has been walking for half a second and many characters
        // hold goods.
        EXPECT_EQ(figure->Carry(), 0.0f) << character->GetGameObject().Name();
        EXPECT_EQ(figure->Walk(), 0.0f) << character->GetGameObject().Name();
    }

    DrawOn(&device);
    Frames(30);
    // Reset before the checks, as the value is static and would carry over into later tests. No
    // frame runs after it, so the stride measured below is still that of the walk.
    PlayerControls::moveInput = {0.0f, 0.0f};
    for (const auto& [character, figure] : figures) {
        const float carry = character->IsCarryingItem() ? 1.0f : 0.0f;
        // The arms move towards their pose over several frames, so half a second brings them close
        // to 0 or 1 but not necessarily onto it.
        EXPECT_NEAR(figure->Carry(), carry, 0.05f) << character->GetGameObject().Name();
    }
    const Figure* player = Session().GetPlayer()->GetGameObject().GetComponent<Figure>();
    EXPECT_GT(player->Walk(), 0.9f);
    // Detached before the fixture's device is destroyed, as the world lives longer.
    DrawOn(nullptr);
}

}  // namespace
}  // namespace farmshop
