#include "game/world/ShopDeskSpot.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/economy/Balance.h"
#include "game/ui/Popup.h"
#include "game/ui/PopupManager.h"
#include "game/ui/ShopPopupRequests.h"
#include "game/world/HRSpot.h"
#include "game/world/Player.h"
#include "game/world/ShopManager.h"
#include "game/world/UpgradeSpot.h"
#include "tests/game/ui/ScreenTestSession.h"

namespace farmshop {
namespace {

constexpr float kFrame = 0.02f;

// Stand-ins for the upgrade and hiring popups, which only need to name their request class.
template <class R>
class DeskPopup : public PopupFor<R> {
public:
    ScreenSection GetScreenSection() const override { return ScreenSection::FullScreen; }
};
using TestUpgradePopup = DeskPopup<UpgradePopupRequest>;
using TestHRPopup = DeskPopup<HRPopupRequest>;

// Counts openings in the caller's integer, which is captured by reference and so has to live as
// long as the popup can still raise its event.
template <class P>
P& AddPopup(engine::World& world, const std::string& name, int& opens) {
    engine::GameObject& object = world.CreateGameObject(name);
    engine::GameObject& view = world.CreateGameObject(name + "View", &object.GetTransform());
    P& popup = object.template AddComponent<P>();
    Popup::Settings settings;
    settings.view = view;
    popup.ConfigurePopup(std::move(settings));
    popup.OpenEvent.Subscribe([&opens](Popup&) { ++opens; });
    return popup;
}

// A session with a player, the popup manager and, unless told otherwise, both desk popups.
class ShopDeskSpotTest : public ::testing::Test {
protected:
    // The desks and the shop already exist here, since their member initialisers run before this
    // body. Without popups the manager is still created, but upgradePopup and hrPopup stay null.
    explicit ShopDeskSpotTest(bool withPopups = true) {
        engine::GameObject& playerObject = world.CreateGameObject("Player");
        player = &playerObject.AddComponent<Player>();
        Player::Settings playerSettings;
        playerSettings.balance = std::make_shared<Balance>();
        player->Configure(std::move(playerSettings));
        if (withPopups) {
            upgradePopup = &AddPopup<TestUpgradePopup>(world, "UpgradePopup", upgradeOpens);
            hrPopup = &AddPopup<TestHRPopup>(world, "HRPopup", hrOpens);
        }
        popups = &world.CreateGameObject("Popups").AddComponent<PopupManager>();
        world.CreateGameObject("Session").AddComponent<testing::ScreenTestSession>(
            testing::TestSession::Settings{.player = player, .popupManager = popups});

        ShopDeskSpot::Settings deskSettings;
        deskSettings.shop = shop;
        upgradeDesk.Configure(deskSettings);
        upgradeDesk.Init(shop);
        hrDesk.Init(shop);
        // The session starts on a tick and initialises the popup manager then, so a few frames
        // have to pass before a desk may ask for a popup.
        Frames(3);
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            world.Tick(kFrame);
        }
    }
    // Adding a half rounds to the nearest frame, so a quotient just under a whole number does not
    // lose one: 1.1 s gives 55 frames of 0.02 s.
    void Seconds(float seconds) { Frames(static_cast<int>(seconds / kFrame + 0.5f)); }

    // Declared before the shop and the desks because their initialisers create objects in it.
    engine::World world;
    Player* player = nullptr;
    PopupManager* popups = nullptr;
    TestUpgradePopup* upgradePopup = nullptr;
    TestHRPopup* hrPopup = nullptr;
    int upgradeOpens = 0;
    int hrOpens = 0;
    ShopManager& shop = world.CreateGameObject("Shop").AddComponent<ShopManager>();
    UpgradeSpot& upgradeDesk = world.CreateGameObject("UpgradeDesk").AddComponent<UpgradeSpot>();
    HRSpot& hrDesk = world.CreateGameObject("HRDesk").AddComponent<HRSpot>();
};

TEST_F(ShopDeskSpotTest, UpgradeDeskOpensItsPopupOncePerVisit) {
    upgradeDesk.CharacterEnter(*player);
    // A little longer than the one second a fill takes, so exactly one fill completes.
    Seconds(1.1f);
    ASSERT_EQ(upgradeOpens, 1);
    ASSERT_TRUE(upgradePopup->IsOpen());
    EXPECT_EQ(upgradePopup->Request()->Shop(), &shop);
    EXPECT_EQ(upgradePopup->Request()->Requester(), RequesterOf(upgradeDesk));

    popups->ClosePopup(upgradePopup);
    Seconds(3.0f);  // still on the desk: three more fills
    EXPECT_EQ(upgradeOpens, 1);
    EXPECT_FALSE(upgradePopup->IsOpen());

    // Leaving ends the visit, and only the new entry lets the next fill open the popup again.
    upgradeDesk.CharacterExit(*player);
    upgradeDesk.CharacterEnter(*player);
    Seconds(1.1f);
    EXPECT_EQ(upgradeOpens, 2);
    EXPECT_EQ(hrOpens, 0);
}

TEST_F(ShopDeskSpotTest, HiringDeskOpensTheHiringPopupForItsShop) {
    hrDesk.CharacterEnter(*player);
    Seconds(1.1f);

    ASSERT_EQ(hrOpens, 1);
    EXPECT_EQ(hrPopup->Request()->Shop(), &shop);
    EXPECT_EQ(upgradeOpens, 0);
}

// The second visit completes its fill while the first visit's popup is still open. A request
// queued by it would open after the close, so the test waits half a second more and expects one
// opening and an empty queue.
TEST_F(ShopDeskSpotTest, AlreadyShowingPopupIsNotQueuedAgain) {
    upgradeDesk.CharacterEnter(*player);
    Seconds(1.1f);
    upgradeDesk.CharacterExit(*player);
    upgradeDesk.CharacterEnter(*player);
    Seconds(1.1f);
    popups->ClosePopup(upgradePopup);
    Seconds(0.5f);

    EXPECT_EQ(upgradeOpens, 1);
    EXPECT_EQ(popups->GetScreenSectionPopups(ScreenSection::FullScreen)->PopupQueue.size(), 0u);
}

class ShopDeskWithoutPopupsTest : public ShopDeskSpotTest {
protected:
    ShopDeskWithoutPopupsTest() : ShopDeskSpotTest(false) {}
};

TEST_F(ShopDeskWithoutPopupsTest, ReportsTheMissingPopupAndKeepsWorking) {
    // Has to exist before the visit to catch the error logged while the desk fills.
    engine::LogCapture log;
    upgradeDesk.CharacterEnter(*player);
    Seconds(1.1f);

    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "Trying to open popup with request type UpgradePopupRequest, but it "
                             "cannot be found. Did you forget to add it to the scene?"));
    // The visit counts as an interaction even though no popup could open.
    EXPECT_TRUE(upgradeDesk.PlayerHasInteracted());
}

}  // namespace
}  // namespace farmshop
