#include "game/ui/PopupManager.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/economy/Balance.h"
#include "game/presentation/CameraController.h"
#include "game/world/Player.h"
#include "game/world/PlayerControls.h"
#include "tests/game/ui/ScreenTestSession.h"
#include "tests/game/ui/TestPopups.h"

namespace farmshop {
namespace {

using testing::AddPopup;
using testing::ClickClose;
using testing::TestPopup;
using testing::TestRequest;

using FullA = TestPopup<1, ScreenSection::FullScreen>;
using FullB = TestPopup<2, ScreenSection::FullScreen>;
using Animated = TestPopup<3, ScreenSection::FullScreen>;
using Overlay = TestPopup<4, ScreenSection::PopupOverlay>;
using NonObstructing = TestPopup<5, ScreenSection::PopupOverlay, false>;

constexpr float kFrame = 0.02f;

class PopupManagerTest : public ::testing::Test {
protected:
    PopupManagerTest() {
        engine::GameObject& playerObject = world.CreateGameObject("Player");
        player = &playerObject.AddComponent<Player>();
        Player::Settings playerSettings;
        playerSettings.balance = std::make_shared<Balance>();
        player->Configure(std::move(playerSettings));
        CameraController::Settings cameraSettings;
        cameraSettings.movePivot = world.CreateGameObject("Pivot").GetTransform();
        cameraSettings.followTarget = playerObject.GetTransform();
        camera = &world.CreateGameObject("CameraRig").AddComponent<CameraController>();
        camera->Configure(std::move(cameraSettings));

        a = &AddPopup<FullA>(world, "A", log);
        b = &AddPopup<FullB>(world, "B", log);
        animated = &AddPopup<Animated>(world, "Animated", log, true);
        overlay = &AddPopup<Overlay>(world, "Overlay", log);
        nonObstructing = &AddPopup<NonObstructing>(world, "NonObstructing", log);
        manager = &world.CreateGameObject("Popups").AddComponent<PopupManager>();
        manager->PopupOpenedEvent.Subscribe(
            [this](const PopupRequest& request) { log.push_back("opened " + NameOf(request)); });
        manager->PopupClosedEvent.Subscribe(
            [this](const PopupRequest& request) { log.push_back("closed " + NameOf(request)); });

        world.CreateGameObject("Session").AddComponent<testing::ScreenTestSession>(
            testing::TestSession::Settings{
                .player = player, .cameraController = camera, .popupManager = manager});
        world.Tick(kFrame);  // the session starts and initialises the popups
    }

    std::string NameOf(const PopupRequest& request) const {
        return manager->GetPopup(request)->GetGameObject().Name();
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            world.Tick(kFrame);
        }
    }
    bool ViewShown(const Popup& popup) const {
        return popup.GetTransform().GetChild(0).GetGameObject().ActiveSelf();
    }
    int Count(const std::string& line) const {
        return static_cast<int>(std::count(log.begin(), log.end(), line));
    }

    engine::World world;
    std::vector<std::string> log;
    Player* player = nullptr;
    CameraController* camera = nullptr;
    PopupManager* manager = nullptr;
    FullA* a = nullptr;
    FullB* b = nullptr;
    Animated* animated = nullptr;
    Overlay* overlay = nullptr;
    NonObstructing* nonObstructing = nullptr;
};

TEST_F(PopupManagerTest, HidesEveryViewAtInit) {
    for (const Popup* popup :
         std::initializer_list<const Popup*>{a, b, animated, overlay, nonObstructing}) {
        EXPECT_FALSE(ViewShown(*popup));
        EXPECT_FALSE(popup->IsOpen());
    }
    EXPECT_FALSE(manager->IsShowingPopup());
}

TEST_F(PopupManagerTest, QueuesASecondPopupOfTheSameSectionUntilTheFirstCloses) {
    const PopupRequester spot = RequesterOf(world.CreateGameObject("Spot"));
    manager->RequestPopup(FullA::MakeRequest(spot));
    manager->RequestPopup(FullB::MakeRequest());
    manager->RequestPopup(Overlay::MakeRequest());

    EXPECT_TRUE(a->IsOpen());
    EXPECT_FALSE(b->IsOpen());
    EXPECT_TRUE(manager->IsShowingOrQueuedPopupOfType<FullB>());
    EXPECT_TRUE(overlay->IsOpen()) << "another section is not blocked by the full screen popup";
    EXPECT_EQ(manager->GetScreenSectionPopups(ScreenSection::FullScreen)->TopPopup()->PopupType(),
              typeid(FullA));

    Frames(1);
    manager->ClosePopupOfType<FullA>(RequesterOf(world.CreateGameObject("Other Spot")));
    EXPECT_TRUE(a->IsOpen()) << "a request of another requester is not closed";
    EXPECT_EQ(Count("closed A"), 0);

    manager->ClosePopupOfType<FullA>(spot);
    EXPECT_FALSE(a->IsOpen());
    EXPECT_TRUE(b->IsOpen());
    const auto* section = manager->GetScreenSectionPopups(ScreenSection::FullScreen);
    EXPECT_EQ(section->OpenPopups.size(), 1u);
    EXPECT_TRUE(section->PopupQueue.empty());
}

TEST_F(PopupManagerTest, DropsRequestsForOpenOrQueuedPopupsOnlyWhenAskedToCheck) {
    struct Case {
        bool checkAlreadyOpen;
        int showings;
    };
    for (const Case& c : {Case{true, 1}, Case{false, 2}}) {
        SCOPED_TRACE(c.checkAlreadyOpen);
        log.clear();
        manager->RequestPopup(FullA::MakeRequest());
        manager->RequestPopup(FullA::MakeRequest(), c.checkAlreadyOpen);
        manager->RequestPopup(FullB::MakeRequest(), c.checkAlreadyOpen);
        manager->RequestPopup(FullB::MakeRequest(), c.checkAlreadyOpen);
        for (int closes = 0; closes < 10 && manager->IsShowingPopup(); ++closes) {
            Frames(3);
            manager->ClosePopup(*manager->GetOpenPopups().begin());
            Frames(3);
        }
        EXPECT_FALSE(manager->IsShowingPopup());
        EXPECT_EQ(Count("A open"), c.showings);
        EXPECT_EQ(Count("B open"), c.showings);
    }
}

TEST_F(PopupManagerTest, LogsARequestWhosePopupIsNotInTheScene) {
    engine::LogCapture capture;
    manager->RequestPopup(
        std::make_shared<TestRequest<9, ScreenSection::FullScreen>>(PopupRequester{}));

    EXPECT_TRUE(capture.Contains(
        engine::LogLevel::Error,
        "Trying to open popup with request type TestRequest<9, (farmshop::ScreenSection)0, "
        "true>, but it cannot be found. Did you forget to add it to the scene?"));
    EXPECT_FALSE(manager->IsShowingPopup());
    EXPECT_TRUE(log.empty());
}

TEST_F(PopupManagerTest, RaisesOpenAndCloseEventsInTheOrderOfTheirEffects) {
    manager->RequestPopup(FullA::MakeRequest());
    manager->RequestPopup(FullB::MakeRequest());
    EXPECT_EQ(log, (std::vector<std::string>{"A open", "opened A"}));
    EXPECT_TRUE(ViewShown(*a));

    Frames(1);
    EXPECT_EQ(log.back(), "A opened");

    log.clear();
    manager->ClosePopupOfType<FullA>();
    EXPECT_EQ(log, (std::vector<std::string>{"A close", "B open", "opened B", "closed A"}))
        << "the next queued popup starts opening before the closed event";
    EXPECT_FALSE(a->IsOpen());
    EXPECT_TRUE(ViewShown(*a)) << "the view stays until the close has run";

    Frames(1);
    EXPECT_EQ(Count("B opened"), 1);
    EXPECT_EQ(Count("A closed"), 1);
    EXPECT_FALSE(ViewShown(*a));
}

TEST_F(PopupManagerTest, ClosingDuringTheOpenAnimationWaitsForItToFinish) {
    engine::Transform& container = animated->GetTransform().GetChild(0);
    manager->RequestPopup(Animated::MakeRequest());
    EXPECT_EQ(container.LocalScale(), glm::vec3(0.0f));
    Frames(5);
    EXPECT_GT(container.LocalScale().x, 0.0f);
    EXPECT_EQ(Count("Animated opened"), 0);

    manager->ClosePopupOfType<Animated>();
    EXPECT_TRUE(animated->IsOpen()) << "the open animation is still running";
    EXPECT_EQ(log.back(), "closed Animated");

    Frames(15);  // to the end of the 0.3 s open animation
    EXPECT_EQ(Count("Animated opened"), 1);
    EXPECT_FALSE(animated->IsOpen());
    EXPECT_EQ(Count("Animated closed"), 0);

    Frames(20);  // the 0.3 s close animation
    EXPECT_EQ(log.back(), "Animated closed");
    EXPECT_EQ(container.LocalScale(), glm::vec3(0.0f));
    EXPECT_FALSE(ViewShown(*animated));
}

TEST_F(PopupManagerTest, ClosingTheTopPopupBringsBackThoseHiddenUnderneathWithoutRefreshing) {
    manager->RequestPopup(FullA::MakeRequest());
    Frames(2);
    manager->OpenPopupOnTop(FullB::MakeRequest(), true);
    Frames(2);
    EXPECT_FALSE(a->IsOpen());
    EXPECT_FALSE(ViewShown(*a));
    EXPECT_TRUE(b->IsOpen());

    engine::LogCapture capture;
    manager->OpenPopupOnTop(FullB::MakeRequest(), false);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error,
                                 "Multiple open popups of the same type are not allowed."));

    log.clear();
    manager->ClosePopupOfType<FullB>();
    Frames(2);
    EXPECT_TRUE(a->IsOpen());
    EXPECT_TRUE(ViewShown(*a));
    EXPECT_EQ(log, (std::vector<std::string>{"B close", "closed B", "B closed"}))
        << "the popup underneath comes back without events";
}

TEST_F(PopupManagerTest, CloseAllEmptiesTheQueuesWithoutClosedEvents) {
    manager->RequestPopup(FullA::MakeRequest());
    manager->RequestPopup(FullB::MakeRequest());
    manager->RequestPopup(Overlay::MakeRequest());
    log.clear();

    manager->CloseAllPopups();
    Frames(2);
    EXPECT_FALSE(manager->IsShowingPopup());
    EXPECT_FALSE(manager->IsShowingOrQueuedPopupOfType<FullB>());
    EXPECT_EQ(Count("closed A") + Count("closed Overlay"), 0);
    EXPECT_EQ(Count("A closed"), 1);
}

TEST_F(PopupManagerTest, HoldsThePlayerWhileAnObstructingPopupIsOpen) {
    manager->RequestPopup(FullA::MakeRequest());
    EXPECT_FALSE(player->CanMove());

    manager->OpenPopupOnTop(FullB::MakeRequest(), true);
    manager->ClosePopupOfType<FullB>();
    EXPECT_FALSE(player->CanMove()) << "A still obstructs, also while it was hidden";

    manager->ClosePopupOfType<FullA>();
    EXPECT_TRUE(player->CanMove());

    manager->RequestPopup(NonObstructing::MakeRequest());
    EXPECT_TRUE(player->CanMove());
}

TEST_F(PopupManagerTest, CloseButtonClosesTheRequestOfTheRequesterThatOpenedIt) {
    manager->RequestPopup(FullA::MakeRequest(RequesterOf(world.CreateGameObject("HUD Button"))));
    Frames(1);
    ClickClose(*a);
    EXPECT_FALSE(a->IsOpen());
    EXPECT_EQ(Count("closed A"), 1);
}

// Requesters are ids: an object made after the requester is gone never passes for it, even
// where the allocator hands it the requester's memory.
TEST_F(PopupManagerTest, AnObjectMadeAfterTheRequesterIsGoneCannotCloseItsPopup) {
    engine::GameObject& spot = world.CreateGameObject("Spot");
    manager->RequestPopup(FullA::MakeRequest(RequesterOf(spot)));
    world.Destroy(spot);
    Frames(1);
    engine::GameObject& successor = world.CreateGameObject("Successor");
    manager->ClosePopupOfType<FullA>(RequesterOf(successor));
    manager->CloseAllPopupsOf(RequesterOf(successor));
    EXPECT_TRUE(a->IsOpen());
}

TEST_F(PopupManagerTest, PlayerMovementClosesOnlyAPopupThatDoesNotHoldThePlayer) {
    manager->RequestPopup(NonObstructing::MakeRequest());
    Frames(1);
    PlayerControls::moveInput = {1.0f, 0.0f};
    Frames(1);
    PlayerControls::moveInput = {0.0f, 0.0f};
    EXPECT_FALSE(nonObstructing->IsOpen());

    manager->RequestPopup(FullA::MakeRequest());
    Frames(1);
    PlayerControls::moveInput = {1.0f, 0.0f};
    Frames(1);
    PlayerControls::moveInput = {0.0f, 0.0f};
    EXPECT_TRUE(a->IsOpen()) << "the held player does not move";
}

TEST_F(PopupManagerTest, RequestAfterAllClosedWaitsForOpenPopupsAndTheCameraTour) {
    manager->RequestPopup(FullA::MakeRequest());
    camera->TemporarilyFocus({5.0f, 0.0f, 0.0f}, false);
    manager->RequestPopupAfterAllClosed(Overlay::MakeRequest());
    Frames(20);
    EXPECT_FALSE(overlay->IsOpen());

    manager->ClosePopupOfType<FullA>();
    Frames(20);
    ASSERT_TRUE(camera->IsFocusing());
    EXPECT_FALSE(overlay->IsOpen()) << "the camera tour is still running";

    for (int frame = 0; frame < 500 && camera->IsFocusing(); ++frame) {
        Frames(1);
    }
    ASSERT_FALSE(camera->IsFocusing());
    Frames(4);
    EXPECT_TRUE(overlay->IsOpen());
}

}  // namespace
}  // namespace farmshop
