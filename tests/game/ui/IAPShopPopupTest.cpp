#include "game/ui/IAPShopPopup.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"
#include "game/economy/Balance.h"
#include "game/save/DataContainer.h"
#include "game/ui/AdBreakPopup.h"
#include "game/ui/BonusDropPopup.h"
#include "game/ui/ChestSuccessPopup.h"
#include "game/ui/DailyChest.h"
#include "game/ui/DailyChestsContainer.h"
#include "game/ui/NoAdPopup.h"
#include "game/ui/PopupManager.h"
#include "game/world/Player.h"
#include "tests/game/ui/ScreenTestSession.h"

namespace farmshop {
namespace {

using testing::ScreenTestSession;
using testing::TestSession;

constexpr float kFrame = 1.0f / 60.0f;

// A started session with a player and a 1080x1920 canvas holding the shop and its small popups
// as their templates build them.
class IAPShopPopupTest : public ::testing::Test {
protected:
    IAPShopPopupTest() {
        balance->LevelUpXPRequiered.assign(9, 100);  // ten levels
        player = &world.CreateGameObject("Player").AddComponent<Player>();
        player->Configure({.balance = balance});
        engine::RectTransform& canvas = engine::RectTransform::CreateObject(world, "Canvas");
        canvas.GetGameObject().AddComponent<engine::Canvas>();
        canvas.GetGameObject().AddComponent<engine::GraphicRaycaster>();
        for (const engine::Prefab& popup : {IAPShopPopup::Template(), BonusDropPopup::Template(),
                                            AdBreakPopup::Template(), NoAdPopup::Template()}) {
            world.Instantiate(popup, &canvas.GetTransform());
        }
        popups = &world.CreateGameObject("Popups").AddComponent<PopupManager>();
        world.CreateGameObject("Session").AddComponent<ScreenTestSession>(
            TestSession::Settings{.player = player, .balance = balance, .popupManager = popups});
        Frames(1);
        shop = popups->GetPopupOfType<IAPShopPopup>();
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            world.Tick(kFrame);
        }
    }
    void Seconds(float seconds) { Frames(static_cast<int>(seconds / kFrame + 0.5f)); }

    // The player's wallet and level as a save restores them.
    void Restore(int level, int gems) {
        DataContainer record;
        record.Set("LevelIndex", level);
        record.Set("PremiumCurrency", gems);
        Stats().Deserialize(record);
    }
    template <class Request, class... Args>
    void Open(Args... args) {
        popups->RequestPopup(std::make_shared<Request>(RequesterOf(*player), args...));
        Frames(30);
    }
    bool Tap(const engine::Component* widget) {
        if (!widget) {
            return false;
        }
        const auto& rect = *widget->GetGameObject().GetComponent<engine::RectTransform>();
        return events.Click(rect.ScreenRect().Center()) == &widget->GetGameObject();
    }
    std::vector<std::string> OfferTexts() const {
        std::vector<std::string> texts;
        for (const auto& label : shop->Parts().bucksOfferAmounts) {
            texts.push_back(label->Text());
        }
        return texts;
    }
    static bool Shown(const engine::Ref<engine::GameObject>& object) {
        return object->ActiveInHierarchy();
    }

    PlayerStats& Stats() const { return player->Stats(); }

    engine::World world;
    engine::EventSystem& events = world.Module<engine::EventSystem>();
    std::shared_ptr<Balance> balance = std::make_shared<Balance>();
    Player* player = nullptr;
    PopupManager* popups = nullptr;
    IAPShopPopup* shop = nullptr;
};

TEST_F(IAPShopPopupTest, OffersShowTheirCashAtThePlayersLevel) {
    struct Case {
        int level;
        std::vector<std::string> cash;
    };
    for (const Case& c : {Case{1, {"200", "1000", "4000"}}, Case{10, {"1550", "7750", "31000"}}}) {
        SCOPED_TRACE(c.level);
        Restore(c.level, 0);
        Open<IAPShopPopupRequest>(FocusType::None);
        EXPECT_EQ(OfferTexts(), c.cash);
        popups->CloseAllPopups();
        Frames(30);
    }
    EXPECT_EQ(IAPShopPopup::BucksValue(20'000'000, 20), -129'541'144)
        << "wraps as 32-bit integers instead of overflowing";
}

TEST_F(IAPShopPopupTest, FirstOfferNeedsItsFiveGems) {
    struct Case {
        int gems;
        int gemsAfter;
        int cashAfter;
        bool succeeds;
        std::string failReason;
    };
    for (const Case& c :
         {Case{5, 0, 200, true, ""}, Case{4, 4, 0, false, "Not Enough Gems! you have 4"}}) {
        SCOPED_TRACE(c.gems);
        Restore(1, c.gems);
        Open<IAPShopPopupRequest>(FocusType::None);
        ASSERT_TRUE(Tap(shop->Parts().offerButtons[0].Get()));
        EXPECT_EQ(Stats().PremiumCurrency(), c.gemsAfter);
        EXPECT_EQ(Stats().Cash(), c.cashAfter);
        EXPECT_EQ(Shown(shop->Parts().successPop), c.succeeds);
        EXPECT_EQ(Shown(shop->Parts().failedPop), !c.succeeds);
        if (c.succeeds) {
            EXPECT_EQ(shop->Parts().successProductAmount->Text(), "200");
        } else {
            EXPECT_EQ(shop->Parts().failReason->Text(), c.failReason);
        }
        Seconds(IAPShopPopup::SuccessSeconds + 0.1f);
        EXPECT_FALSE(Shown(shop->Parts().successPop)) << "success closes on its own";
        EXPECT_EQ(Shown(shop->Parts().failedPop), !c.succeeds) << "failure waits for OK";
        if (!c.succeeds) {
            ASSERT_TRUE(Tap(shop->Parts().okButton.Get()));
        }
        EXPECT_FALSE(Shown(shop->Parts().failedPop));
        popups->CloseAllPopups();
        Frames(30);
    }
}

TEST_F(IAPShopPopupTest, SecondPurchaseKeepsItsPanelForTheFullTwoSeconds) {
    Restore(1, 10);
    Open<IAPShopPopupRequest>(FocusType::None);
    shop->PurchaseBucksForGems("offer1");
    Seconds(1.5f);
    shop->PurchaseBucksForGems("offer1");
    Seconds(1.0f);
    EXPECT_TRUE(Shown(shop->Parts().successPop));
    shop->PurchaseBucksForGems("offer4");
    EXPECT_EQ(Stats().PremiumCurrency(), 0) << "an unknown deal takes nothing";
    ASSERT_TRUE(Tap(shop->Parts().continueButton.Get()));
    EXPECT_FALSE(Shown(shop->Parts().successPop));
}

TEST_F(IAPShopPopupTest, FocusOpensAtTheTopOrScrolledToTheChests) {
    const engine::ScrollView& scroll = *shop->Parts().content;
    const auto& viewport = *scroll.GetGameObject().GetComponent<engine::RectTransform>();
    const auto& chests =
        *shop->Parts().dailyChestsContainer->GetGameObject().GetComponent<engine::RectTransform>();
    const auto inView = [&] {
        const engine::Rect view = viewport.ScreenRect();
        const engine::Rect section = chests.ScreenRect();
        return section.y >= view.y && section.y + section.height <= view.y + view.height;
    };
    ASSERT_GT(scroll.MaxScroll(), 0.0f) << "the list is taller than its viewport";
    Open<IAPShopPopupRequest>(FocusType::None);
    EXPECT_EQ(scroll.ScrollPosition(), 0.0f);
    EXPECT_FALSE(inView());

    popups->CloseAllPopups();
    Frames(30);
    Open<IAPShopPopupRequest>(FocusType::Chests);
    EXPECT_GT(scroll.ScrollPosition(), 0.0f);
    EXPECT_TRUE(inView());

    popups->CloseAllPopups();
    Frames(30);
    Open<IAPShopPopupRequest>(FocusType::None);
    EXPECT_EQ(scroll.ScrollPosition(), 0.0f) << "back at the top";
}

TEST_F(IAPShopPopupTest, DailyChestsAreNumberedAndTheirHurryUpStaysOff) {
    const DailyChestsContainer& container = *shop->Parts().dailyChestsContainer;
    ASSERT_EQ(container.Parts().dailyChests.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(container.Parts().dailyChests[static_cast<std::size_t>(i)]->Index(), i);
    }
    EXPECT_FALSE(container.Parts().hurryUpButton->Interactable());
    EXPECT_EQ(container.GetChestSuccessPopup(), shop->Parts().chestSuccessPopup.Get());
}

TEST_F(IAPShopPopupTest, ChestRewardPanelClosesAfterThreeSecondsOrOnATap) {
    Open<IAPShopPopupRequest>(FocusType::None);
    ChestSuccessPopup& reward = *shop->Parts().chestSuccessPopup;
    EXPECT_FALSE(reward.IsOpen());
    reward.Open(Currencies{.Cash = 120, .Coin = 3});
    EXPECT_EQ(reward.Parts().cashAmountText->Text(), "120");
    EXPECT_EQ(reward.Parts().coinAmountText->Text(), "3");
    Seconds(ChestSuccessPopup::CloseAfterSeconds + 0.1f);
    EXPECT_FALSE(reward.IsOpen());

    reward.Open(Currencies{.Cash = 5});
    Seconds(2.0f);
    ASSERT_TRUE(Tap(reward.Parts().backgroundButton.Get()));
    EXPECT_FALSE(reward.IsOpen());
    reward.Open(Currencies{.Cash = 6});
    Seconds(2.0f);
    EXPECT_TRUE(reward.IsOpen()) << "the closed panel's timer does not cut the next one short";
}

TEST_F(IAPShopPopupTest, SmallPopupsShowTheirRequestAndClose) {
    Open<AdBreakPopupRequest>(250);
    auto& adBreak = *popups->GetPopupOfType<AdBreakPopup>();
    EXPECT_TRUE(adBreak.IsOpen());
    EXPECT_EQ(adBreak.Parts().rewardAmountText->Text(), "250");

    Open<NoAdPopupRequest>();
    auto& noAd = *popups->GetPopupOfType<NoAdPopup>();
    EXPECT_TRUE(noAd.IsOpen()) << "an overlay over the open full-screen popup";
    ASSERT_TRUE(Tap(noAd.GetButton()));
    Frames(30);
    EXPECT_FALSE(noAd.IsOpen());
    popups->CloseAllPopups();
    Frames(30);

    Open<BonusDropPopupRequest>();
    auto& bonus = *popups->GetPopupOfType<BonusDropPopup>();
    EXPECT_FALSE(bonus.Parts().videoRewardButton->GetGameObject().ActiveInHierarchy())
        << "no advertising provider";
    EXPECT_TRUE(player->CanMove()) << "the player walks on";
    ASSERT_TRUE(Tap(bonus.Parts().confirmButton.Get()));
    Frames(30);
    EXPECT_FALSE(bonus.IsOpen());
}

}  // namespace
}  // namespace farmshop
