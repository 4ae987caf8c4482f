/*
 * Exercises the hero level popup from its template to its saved level: the amount format, the list
 * and prices it builds, its upgrade and close buttons, and the state at the last level. The
 * fixture writes a level into the preference store, builds the popup under a canvas and ticks once
 * so that the session starts and the list is filled. Tests that tap must open the popup through
 * the PopupManager first, because taps go through the UI raycast and the view is inactive until
 * then.
 */
#include "game/ui/StatIncreasePopup.h"

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "game/economy/Balance.h"
#include "game/ui/HeroUpgradeLevelTab.h"
#include "game/ui/PopupManager.h"
#include "game/world/Player.h"
#include "tests/game/ui/ScreenTestSession.h"

namespace farmshop {
namespace {

// Amounts under 1000 stay whole, and larger ones are rounded to one decimal, so 1550 becomes 1.6K.
// The suffix is picked before rounding: 999'999 is still in thousands and reads 1000.0K, not 1.0M.
TEST(StatIncreasePopup, FormatsAmountsWithOneDecimalAndASuffix) {
    struct Case {
        int value;
        const char* text;
    };
    for (const Case& c :
         {Case{0, "0"}, Case{999, "999"}, Case{1000, "1.0K"}, Case{1550, "1.6K"},
          Case{999'999, "1000.0K"}, Case{2'500'000, "2.5M"}, Case{1'000'000'000, "1.0B"}}) {
        EXPECT_EQ(StatIncreasePopup::FormatAmount(c.value), c.text) << c.value;
    }
}

class StatIncreasePopupTest : public ::testing::Test {
protected:
    static constexpr float Frame = 1.0f / 60.0f;

    explicit StatIncreasePopupTest(int storedLevel = 1) {
        // Stored before the popup is made, so that the popup finds this level when it builds its
        // list.
        store.SetInt(StatIncreasePopup::CurrentHeroLevelKey, storedLevel);
        auto balance = std::make_shared<Balance>();
        balance->LevelUpXPRequiered = {10, 10, 10};
        player = &world.CreateGameObject("Player").AddComponent<Player>();
        Player::Settings playerSettings;
        playerSettings.balance = balance;
        player->Configure(std::move(playerSettings));
        engine::RectTransform& canvas = engine::RectTransform::CreateObject(world, "PopupCanvas");
        canvas.GetGameObject().AddComponent<engine::Canvas>();
        canvas.GetGameObject().AddComponent<engine::GraphicRaycaster>();
        // The prices shown come from the entry whose zero-based index equals the stored level.
        // Level 1 shows 1500 and 2'500'000 from the second entry, and level 2 shows 4000 from the
        // third, which is the last.
        std::vector<StatIncreasePopup::LevelTab> tabs = {
            {"MoveSpeed", 1, "Faster walking", 500, 20},
            {"Cash", 2, "More cash", 1500, 2'500'000},
            {"CarryCapacity", 3, "Bigger basket", 4000, 90},
        };
        // Placed under the canvas with the raycaster, which the taps need in order to reach its
        // buttons.
        popup = world
                    .Instantiate(StatIncreasePopup::Template(store, std::move(tabs)),
                                 &canvas.GetTransform())
                    .GetComponent<StatIncreasePopup>();
        popups = &world.CreateGameObject("Popups").AddComponent<PopupManager>();
        world.CreateGameObject("Session").AddComponent<testing::ScreenTestSession>(
            testing::TestSession::Settings{
                .player = player, .balance = balance, .popupManager = popups});
        world.Tick(Frame);  // the session starts: the popup builds its list
    }

    // Finds the first button of that name, or null if there is none. Inactive children are
    // searched too, because the popup's view is off until it opens and some tests read the buttons
    // before that.
    engine::Button* Button(const char* name) const {
        for (engine::Button* button :
             popup->GetGameObject().GetComponentsInChildren<engine::Button>(true)) {
            if (button->GetGameObject().Name() == name) {
                return button;
            }
        }
        return nullptr;
    }
    engine::Button* UpgradeButton() const { return Button("UpgradeButton"); }
    // A tap on the middle of the button; true when it reached that button.
    bool Tap(const engine::Button& button) {
        const engine::RectTransform& rect =
            *button.GetGameObject().GetComponent<engine::RectTransform>();
        // Comparing the object that was hit also catches a button that is covered by another
        // element or lies off the screen.
        return world.Module<engine::EventSystem>().Click(rect.ScreenRect().Center()) ==
               &button.GetGameObject();
    }
    void OpenAndWait() {
        popups->RequestPopup(std::make_shared<StatIncreasePopupRequest>(PopupRequester{}));
        // Half a second at 60 frames a second, enough for the opening to finish before anything is
        // tapped.
        Frames(30);
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            world.Tick(Frame);
        }
    }
    // Searches inactive labels as well, so prices can be read while the popup is closed.
    engine::Label* Label(const char* name) const {
        for (engine::Label* label :
             popup->GetGameObject().GetComponentsInChildren<engine::Label>(true)) {
            if (label->GetGameObject().Name() == name) {
                return label;
            }
        }
        return nullptr;
    }

    engine::World world;
    // Each test gets a new fixture and with it a new store, so a level saved by one test does not
    // reach the next.
    engine::PreferenceStore store = engine::PreferenceStore::InMemory();
    Player* player = nullptr;
    PopupManager* popups = nullptr;
    StatIncreasePopup* popup = nullptr;
};

TEST_F(StatIncreasePopupTest, BuildsItsListWhenTheSessionHasStarted) {
    const std::vector<HeroUpgradeLevelTab*> tabs =
        popup->GetGameObject().GetComponentsInChildren<HeroUpgradeLevelTab>(true);
    ASSERT_EQ(tabs.size(), 3u);
    EXPECT_FALSE(tabs[0]->IsLocked()) << "a fresh player is on level 1";
    EXPECT_TRUE(tabs[1]->IsLocked());
    EXPECT_EQ(tabs[1]->GetGameObject().GetComponentInChildren<engine::Label>(true)->Text(),
              "level 2");
    EXPECT_EQ(Label("BucksPrice")->Text(), "1.5K") << "the prices of the stored level's entry";
    EXPECT_EQ(Label("CoinsPrice")->Text(), "2.5M");
    // The list has no accessor here, so it is reached as the parent of the first tab.
    const engine::RectTransform& list = *tabs[0]
                                             ->GetGameObject()
                                             .GetTransform()
                                             .Parent()
                                             ->GetGameObject()
                                             .GetComponent<engine::RectTransform>();
    // For the three entries this comes to (198 + 1000) * 2.5 = 2995.
    EXPECT_FLOAT_EQ(list.SizeDelta().y, (3 * 165 * 0.4f + 1000.0f) * 2.5f);
    EXPECT_TRUE(UpgradeButton()->Interactable());
}

// No frame passes between the tap and the checks, so the click itself must raise the level from 1
// to 2 in the popup and in the store.
TEST_F(StatIncreasePopupTest, UpgradeButtonStoresTheNextHeroLevel) {
    OpenAndWait();
    ASSERT_TRUE(Tap(*UpgradeButton()));
    EXPECT_EQ(popup->CurrentHeroLevel(), 2);
    EXPECT_EQ(store.GetInt(StatIncreasePopup::CurrentHeroLevelKey), 2);
}

// The template hands its frame to Popup; a frame left out would keep the panel on screen from the
// start and its close button would do nothing.
TEST_F(StatIncreasePopupTest, ShowsItsFrameOnlyWhileOpenAndClosesFromItsButton) {
    // The template's first child is the view that opening and closing switch on and off.
    const engine::GameObject& view = popup->GetTransform().GetChild(0).GetGameObject();
    EXPECT_FALSE(view.ActiveSelf());
    OpenAndWait();
    ASSERT_TRUE(popup->IsOpen());
    EXPECT_TRUE(view.ActiveSelf());

    ASSERT_TRUE(Tap(*Button("CloseButton")));
    // Closing takes time too, so the view is checked only after another half second.
    Frames(30);
    EXPECT_FALSE(popup->IsOpen());
    EXPECT_FALSE(view.ActiveSelf());
}

// Starts from stored level 2, whose entry is the last of the three, so there is no further level
// to buy.
class StatIncreasePopupAtLastLevelTest : public StatIncreasePopupTest {
protected:
    StatIncreasePopupAtLastLevelTest() : StatIncreasePopupTest(2) {}
};

TEST_F(StatIncreasePopupAtLastLevelTest, SwitchesTheUpgradeButtonOff) {
    EXPECT_FALSE(UpgradeButton()->Interactable());
    EXPECT_EQ(Label("BucksPrice")->Text(), "4.0K");
}

}  // namespace
}  // namespace farmshop
