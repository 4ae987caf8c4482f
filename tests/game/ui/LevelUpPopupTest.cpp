#include "game/ui/LevelUpPopup.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "game/economy/Balance.h"
#include "game/ui/PopupManager.h"
#include "game/world/Player.h"
#include "tests/game/ui/ScreenTestSession.h"

namespace farmshop {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A started session with the level-up popup as its template builds it, over a balance whose
// first level pays cash and premium currency and unlocks a shop and the gem shop, and whose
// second pays coins, a booster and nothing.
class LevelUpPopupTest : public ::testing::Test {
protected:
    LevelUpPopupTest() {
        balance->LevelUpXPRequiered = {10, 20, 30};
        balance->LevelUpCurrencyRewards = {
            {{RewardType::Cash, RewardType::Premium}, {50, 5}},
            {{RewardType::SkipIt, RewardType::Booster, RewardType::Cash}, {2, 1, 0}},
        };
        balance->LevelUpUnlocks = {
            {{UnlockType::shop, UnlockType::IAP}, {"Bakery", "Shop"}},
            {{}, {}},
        };
        auto art = std::make_shared<ArtLibrary>(ArtLibrary{.CashRewardSprite = "cash",
                                                           .PremiumRewardSprite = "premium",
                                                           .SkiptitRewardSprite = "skipit",
                                                           .BoosterRewardSprite = "booster",
                                                           .ShopUnlockSprite = "shop"});
        player = &world.CreateGameObject("Player").AddComponent<Player>();
        Player::Settings playerSettings;
        playerSettings.balance = balance;
        player->Configure(std::move(playerSettings));
        engine::RectTransform& canvas = engine::RectTransform::CreateObject(world, "Canvas");
        canvas.GetGameObject().AddComponent<engine::Canvas>();
        canvas.GetGameObject().AddComponent<engine::GraphicRaycaster>();
        popup = world.Instantiate(LevelUpPopup::Template(art), &canvas.GetTransform())
                    .GetComponent<LevelUpPopup>();
        popups = &world.CreateGameObject("Popups").AddComponent<PopupManager>();
        world.CreateGameObject("Session").AddComponent<testing::ScreenTestSession>(
            testing::TestSession::Settings{
                .player = player, .balance = balance, .popupManager = popups});
        Frames(1);
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            world.Tick(kFrame);
        }
    }
    void Open(int oldLevel) {
        popups->RequestPopup(
            std::make_shared<LevelUpPopupRequest>(RequesterOf(*player), oldLevel, oldLevel + 1));
        Frames(30);
    }
    bool Tap(const engine::Button* button) {
        const auto& rect = *button->GetGameObject().GetComponent<engine::RectTransform>();
        return events.Click(rect.ScreenRect().Center()) == &button->GetGameObject();
    }
    const engine::Button* CloseButton() const {
        for (const engine::Button* button :
             popup->GetGameObject().GetComponentsInChildren<engine::Button>()) {
            if (button->GetGameObject().Name() == "CloseButton") {
                return button;
            }
        }
        return nullptr;
    }
    struct Wallet {
        int cash;
        int premium;
        int coins;
        bool operator==(const Wallet&) const = default;
    };
    Wallet Held() const {
        const PlayerStats& stats = player->Stats();
        return {stats.Cash(), stats.PremiumCurrency(), stats.Coin()};
    }

    engine::World world;
    engine::EventSystem& events = world.Module<engine::EventSystem>();
    std::shared_ptr<Balance> balance = std::make_shared<Balance>();
    Player* player = nullptr;
    LevelUpPopup* popup = nullptr;
    PopupManager* popups = nullptr;
};

TEST_F(LevelUpPopupTest, ListsTheRewardsAndUnlocksOfTheLevelLeft) {
    Open(1);
    ASSERT_TRUE(popup->IsOpen());
    EXPECT_EQ(popup->LevelText()->Text(), "2");
    EXPECT_TRUE(popup->StarsSpawner()->IsSpawning());
    const std::vector<LevelUpReward*> rewards = popup->RewardEntries();
    ASSERT_EQ(rewards.size(), 2u);
    EXPECT_EQ(rewards[0]->RewardImage()->SpriteId(), "cash");
    EXPECT_EQ(rewards[0]->RewardAmount()->Text(), "50");
    EXPECT_EQ(rewards[1]->RewardImage()->SpriteId(), "premium");
    const std::vector<LevelUpUnlock*> unlocks = popup->UnlockEntries();
    ASSERT_EQ(unlocks.size(), 2u);
    EXPECT_EQ(unlocks[0]->UnlockImage()->SpriteId(), "shop");
    EXPECT_EQ(unlocks[0]->UnlockName()->Text(), "Bakery");
    EXPECT_FALSE(unlocks[1]->UnlockImage()->GetGameObject().ActiveSelf())
        << "the gem shop has no unlock icon";
    EXPECT_EQ(unlocks[1]->UnlockName()->Text(), "Shop");
}

TEST_F(LevelUpPopupTest, OnlyTheClaimButtonPaysAndOnlyOnce) {
    struct Case {
        const char* name;
        int oldLevel;
        bool claim;
        Wallet after;
    };
    for (const Case& c : {Case{"claimed", 1, true, {50, 5, 0}}, Case{"closed", 1, false, {0, 0, 0}},
                          Case{"coins, a booster and nothing", 2, true, {0, 0, 2}}}) {
        SCOPED_TRACE(c.name);
        player->Stats().RemoveCash(player->Stats().Cash());
        player->Stats().RemovePremiumCurrency(player->Stats().PremiumCurrency());
        player->Stats().RemoveCoin(player->Stats().Coin());
        Open(c.oldLevel);
        ASSERT_EQ(popup->RewardEntries().size(), c.oldLevel == 1 ? 2u : 3u)
            << "an entry that pays nothing is listed all the same";
        const engine::Button* button = c.claim ? popup->ClaimButton() : CloseButton();
        ASSERT_TRUE(Tap(button));
        EXPECT_TRUE(Tap(button)) << "a second tap while it closes";
        EXPECT_EQ(Held(), c.after);
        Frames(30);
        EXPECT_FALSE(popups->IsShowingPopup());
        EXPECT_EQ(Held(), c.after);
    }
}

TEST_F(LevelUpPopupTest, ReopeningListsOnlyTheEntriesOfTheNewRequest) {
    Open(1);
    popup->TryClose();
    Frames(30);
    EXPECT_FALSE(popup->StarsSpawner()->IsSpawning());
    EXPECT_TRUE(popup->RewardEntries().empty()) << "destroyed when it closed";
    Open(2);
    EXPECT_EQ(popup->RewardEntries().size(), 3u);
    EXPECT_TRUE(popup->UnlockEntries().empty());
    Frames(1);
    std::size_t rows = 0;
    for (const LevelUpReward* entry :
         popup->GetGameObject().GetComponentsInChildren<LevelUpReward>(true)) {
        rows += entry != nullptr ? 1 : 0;
    }
    EXPECT_EQ(rows, 3u) << "the first showing's entries are gone from the scene";
}

TEST_F(LevelUpPopupTest, ALevelTheBalanceHasNoEntryForListsAndPaysNothing) {
    engine::LogCapture log;
    Open(3);
    ASSERT_TRUE(popup->IsOpen());
    EXPECT_TRUE(popup->RewardEntries().empty());
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2u) << "one for each table";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "The balance's LevelUpCurrencyRewards has no entry for leaving level "
                             "3; check data/balance.json"));
    ASSERT_TRUE(Tap(popup->ClaimButton()));
    EXPECT_EQ(Held(), (Wallet{0, 0, 0}));
    Frames(30);
    EXPECT_FALSE(popup->IsOpen());
}

}  // namespace
}  // namespace farmshop
