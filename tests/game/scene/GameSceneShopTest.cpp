/*
 * Levels the player up and taps through the gem shop, from the HUD button that opens it to a
 * purchase, its success panel and a refusal for lack of gems. The session runs from the fixture's
 * constructor to its destructor, so a test begins with the scene already started. Popups lie over
 * the button, so each level-up closes them before the next tap.
 */
#include <gtest/gtest.h>

#include <memory>

#include "app/GameFolders.h"
#include "engine/core/World.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/economy/EconomyData.h"
#include "game/economy/PlayerStats.h"
#include "game/scene/GameController.h"
#include "game/scene/GameScene.h"
#include "game/ui/IAPShopPopup.h"
#include "game/ui/PopupManager.h"
#include "game/ui/UiShopButton.h"
#include "game/world/MapLayout.h"
#include "game/world/Player.h"
#include "tests/game/scene/FarmSceneTest.h"

namespace farmshop {
namespace {

// The HUD's shop button and the gem shop in the farm scene as GameScene builds it from data/,
// played through taps on the screen.
class GameSceneShopTest : public FarmSceneTest {
protected:
    // StartSession calls the virtual BeforeLoad, and during this constructor that resolves to the
    // base's version: an override in a class derived from this one would not run.
    GameSceneShopTest() { StartSession(); }
    ~GameSceneShopTest() override { EndSession(); }

    PopupManager& Popups() { return *GameController::TryInstance()->GetPopupManager(); }
    IAPShopPopup& Shop() { return *Popups().GetPopupOfType<IAPShopPopup>(); }
    UiShopButton& ShopButton() { return *world->FindFirstObjectByType<UiShopButton>(); }
    // A tap at the middle of the widget, through the open and close animations.
    engine::GameObject* Tap(const engine::Component& widget) {
        // Thirty frames are half a second. This overload hides the base's Tap, which settles for
        // one frame by default.
        return FarmSceneTest::Tap(widget, 30);
    }
    // Gains the XP of the current level and lets the gain's animation end in the level-up.
    void LevelUp() {
        const int level = Stats().Level();
        // Levels count from 1 and the table from 0, so level 1 reads entry 0.
        Stats().AddXP(economy->GameBalance.LevelUpXPRequiered.at(level - 1));
        // A second and a half, as the level rises when the XP has finished counting up, not when
        // it is added.
        Frames(90);
        ASSERT_EQ(Stats().Level(), level + 1);
        // A popup left open would take the taps that follow.
        Popups().CloseAllPopups();
        Frames(30);
    }
};

TEST_F(GameSceneShopTest, ShopButtonWorksFromTheLevelUpThatReachesTheShopsLevel) {
    const int required = economy->GameBalance.IAPShopLevelRequirement;
    // With a requirement of 1 the loop would not run, and the locked button would go unchecked.
    ASSERT_GT(required, 1) << "the shipped data gates the shop";
    UiShopButton& button = ShopButton();
    while (Stats().Level() < required) {
        SCOPED_TRACE(Stats().Level());
        EXPECT_FALSE(button.IsEnabled());
        // The locked button still exists in the scene but is fully transparent.
        EXPECT_EQ(button.GetButton()->GetGameObject().GetComponent<engine::Image>()->Alpha(), 0);
        // The tap may hit something else or nothing, as long as it is not the button.
        EXPECT_NE(Tap(button), &button.GetGameObject()) << "touches pass through";
        EXPECT_FALSE(Shop().IsOpen());
        LevelUp();
    }
    EXPECT_TRUE(button.IsEnabled());
    EXPECT_EQ(Tap(button), &button.GetGameObject());
    EXPECT_TRUE(Shop().IsOpen());
    EXPECT_EQ(Shop().Request()->Focus, FocusType::None);
}

TEST_F(GameSceneShopTest, TapsBuyTheFirstOfferWithGemsAtTheShopsLevel) {
    while (Stats().Level() < economy->GameBalance.IAPShopLevelRequirement) {
        LevelUp();
    }
    const int level = Stats().Level();
    // Brings the gems to exactly 7 whatever the level-ups paid: with 4 in the wallet it adds 3.
    Stats().AddPremiumCurrency(7 - Stats().PremiumCurrency());
    const int cash = Stats().Cash();
    ASSERT_EQ(Tap(ShopButton()), &ShopButton().GetGameObject());

    EXPECT_NE(Tap(*Shop().Parts().offerButtons[0]), nullptr);

    // The offer costs 5 of the 7 gems.
    EXPECT_EQ(Stats().PremiumCurrency(), 2);
    // The cash grows with the level: at level 2 the offer gives 2 * 150 + 50 = 350.
    EXPECT_EQ(Stats().Cash(), cash + level * 150 + 50);
    EXPECT_TRUE(Shop().Parts().successPop->ActiveSelf());
    EXPECT_EQ(Tap(*Shop().Parts().offerButtons[1]), nullptr) << "the success panel takes it";
    EXPECT_EQ(Stats().PremiumCurrency(), 2);
    EXPECT_NE(Tap(*Shop().Parts().continueButton), nullptr);
    EXPECT_FALSE(Shop().Parts().successPop->ActiveSelf());

    // The same offer again, with 2 gems against a price of 5, so the purchase is refused and the
    // gems stay.
    EXPECT_NE(Tap(*Shop().Parts().offerButtons[0]), nullptr);
    EXPECT_EQ(Shop().Parts().failReason->Text(), "Not Enough Gems! you have 2");
    EXPECT_EQ(Stats().PremiumCurrency(), 2);
}

}  // namespace
}  // namespace farmshop
