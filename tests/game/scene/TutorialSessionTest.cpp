/*
 * Runs the shipped tutorial inside the real farm scene and checks how steps advance, what the
 * screen arrow points at and what is stored. The suite loads the tutorial data once, and each
 * session receives it through its scene context. A test may put a step index in the store before
 * starting a session, then raises player or shop events by hand and reads the result from the
 * controller, the arrow's requests and the store. The store survives EndSession, so a second
 * StartSession in the same test acts as a restart of the game.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "app/GameFolders.h"
#include "engine/core/Camera.h"
#include "engine/core/World.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/economy/EconomyData.h"
#include "game/economy/PlayerStats.h"
#include "game/presentation/CameraController.h"
#include "game/scene/GameController.h"
#include "game/scene/GameScene.h"
#include "game/scene/MapManager.h"
#include "game/tutorial/ScreenArrow.h"
#include "game/tutorial/TutorialController.h"
#include "game/tutorial/TutorialData.h"
#include "game/tutorial/TutorialText.h"
#include "game/ui/GameUI.h"
#include "game/world/CashStack.h"
#include "game/world/MapLayout.h"
#include "game/world/Player.h"
#include "game/world/ShopManager.h"
#include "tests/game/scene/FarmSceneTest.h"

namespace farmshop {
namespace {

const std::string kStepKey(TutorialController::StepKey);

// The real farm scene with the shipped tutorial, over a store that outlives each session.
class TutorialSessionTest : public FarmSceneTest {
public:
    static void SetUpTestSuite() {
        // The base suite comes first because loading the tutorial needs its economy and layout.
        FarmSceneTest::SetUpTestSuite();
        tutorial =
            std::make_shared<TutorialData>(TutorialData::Load(DataRoot(), *economy, *layout));
    }
    static void TearDownTestSuite() {
        // Released before the base suite's data, in the reverse of the order it was loaded.
        tutorial.reset();
        FarmSceneTest::TearDownTestSuite();
    }

    // Hides the base class's StartSession so that every session here carries the tutorial; the
    // returned controller belongs to that session and must not be used after EndSession.
    TutorialController& StartSession(bool testing = false) {
        GameSceneContext context;
        context.tutorial = tutorial;
        context.isTesting = testing;
        FarmSceneTest::StartSession(std::move(context));
        return Tutorial();
    }
    // This and the accessors below dereference without a check, so they are valid only while a
    // session is running.
    TutorialController& Tutorial() { return *Session().GetTutorialController(); }
    Player& ThePlayer() { return *Session().GetPlayer(); }
    ShopManager& Shop() { return *Session().GetMapManager()->GetCurrentShop(); }
    const ItemData& Item(const char* id) { return *economy->Items.Find(id); }
    const ScreenArrow& Arrow() { return *Session().GetScreenArrow(); }
    const Steps& Step(int index) {
        // at() throws past the last step, so a search for a step type that isn't there fails the
        // test and doesn't run off the end.
        return tutorial->TutorialSteps.at(static_cast<std::size_t>(index));
    }

    static inline std::shared_ptr<TutorialData> tutorial;
};

TEST_F(TutorialSessionTest, FirstStartShowsTheFirstStepAndPointsAtTheStartingCash) {
    TutorialController& controller = StartSession();
    EXPECT_EQ(controller.TutorialStep(), 0);
    EXPECT_EQ(
        Session().GetGameUI()->InstructionBoxSlot()->GetComponent<TutorialText>()->Text().Text(),
        Step(0).description);
    ASSERT_EQ(Arrow().Requests().size(), 1u);
    EXPECT_EQ(*Arrow().Requests().front().Focus, Shop().GetCashStack()->GetTransform().Position());
    // Showing the first step writes nothing; the key appears only once progress has been made.
    EXPECT_FALSE(store.HasKey(kStepKey));
}

TEST_F(TutorialSessionTest, FirstStepArrowHangsOverTheStartingCashClearOfItAndTheFarmer) {
    StartSession();
    // Positions are measured after sixty frames, not on the scene's first one.
    Frames(60);
    const engine::Camera& camera = *Session().GetCameraController()->GetCamera();
    const engine::Screen& screen = world->GetScreen();
    const glm::vec2 pixels{static_cast<float>(screen.width), static_cast<float>(screen.height)};
    auto onScreen = [&](glm::vec3 point) {
        // Viewport coordinates run from 0 to 1, so multiplying by the screen size gives pixels
        // that can be compared with the arrow's ScreenRect; (0.5, 0.5) becomes the middle of the
        // screen.
        return glm::vec2(camera.WorldToViewportPoint(point)) * pixels;
    };
    const glm::vec2 cash = onScreen(Shop().GetCashStack()->GetTransform().Position());
    // Two units above the player's origin stands for the top of the farmer.
    const glm::vec2 hat = onScreen(ThePlayer().GetTransform().Position() + glm::vec3(0, 2, 0));
    const engine::Rect arrow =
        Arrow().ArrowImage().GetGameObject().GetComponent<engine::RectTransform>()->ScreenRect();
    EXPECT_TRUE(engine::Rect(0.0f, 0.0f, pixels.x, pixels.y).Contains(cash));
    EXPECT_NEAR(arrow.Center().x, cash.x, 1.0f);
    // y is the rect's lower edge, so the whole arrow has to be above the cash point, not just its
    // centre.
    EXPECT_GT(arrow.y, cash.y);
    EXPECT_FALSE(arrow.Contains(hat));
}

// Each shipped step, started from the stored index: an event for another target leaves it, its
// own event completes it and stores the next index.
TEST_F(TutorialSessionTest, EachStepCompletesOnItsOwnEventOnly) {
    // The actions take the fixture as a parameter, so the table captures nothing and each entry
    // acts on whichever session is running at the time.
    struct Case {
        StepType type;
        std::function<void(TutorialSessionTest&, const Steps&)> miss;
        std::function<void(TutorialSessionTest&, const Steps&)> hit;
    };
    // The cash entry tests the boundary: adding exactly the step's value leaves it open, and a
    // single unit more completes it. The drop entry's miss uses the right item but the start of
    // carrying, so the kind of event is tested as well as its target.
    const Case cases[] = {
        {StepType::cash, [](auto& t, const Steps& s) { t.ThePlayer().Stats().AddCash(s.value); },
         [](auto& t, const Steps&) { t.ThePlayer().Stats().AddCash(1); }},
        {StepType::build,
         [](auto& t, const Steps&) { t.Shop().OnBuiltEvent.Raise("site_elsewhere"); },
         [](auto& t, const Steps& s) { t.Shop().OnBuiltEvent.Raise(s.buildID); }},
        {StepType::pickup,
         [](auto& t, const Steps&) { t.ThePlayer().StartCarryEvent.Raise(t.Item("corn")); },
         [](auto& t, const Steps& s) { t.ThePlayer().StartCarryEvent.Raise(*s.itemNeeded); }},
        {StepType::drop,
         [](auto& t, const Steps& s) { t.ThePlayer().StartCarryEvent.Raise(*s.itemNeeded); },
         [](auto& t, const Steps& s) { t.ThePlayer().StopCarryEvent.Raise(*s.itemNeeded); }},
        {StepType::sell, [](auto& t, const Steps&) { t.ThePlayer().Stats().AddCash(5); },
         [](auto& t, const Steps&) { t.ThePlayer().Stats().AddSoldItem(t.Item("wheat")); }},
        {StepType::upgrade,
         [](auto& t, const Steps&) {
             // Counts as a miss only while the first shipped upgrade step asks for some other
             // stat; the hire entry depends on its step in the same way.
             t.ThePlayer().OnStatsChange.Raise(StatIncreaseType::CarryCapacity);
         },
         [](auto& t, const Steps& s) {
             t.ThePlayer().OnStatsChange.Raise(static_cast<StatIncreaseType>(s.upgradeType));
         }},
        {StepType::hire,
         [](auto& t, const Steps&) {
             t.ThePlayer().OnStatsChange.Raise(StatIncreaseType::HiredMoveSpeed);
         },
         [](auto& t, const Steps& s) {
             t.ThePlayer().OnStatsChange.Raise(static_cast<StatIncreaseType>(s.upgradeType));
         }},
    };
    for (const Case& c : cases) {
        int index = 0;
        // Finds the first shipped step of this type, so the cases go on working when steps are
        // reordered.
        while (Step(index).stepType != c.type) {
            ++index;
        }
        SCOPED_TRACE(StepTypeNames[static_cast<std::size_t>(c.type)]);
        // Has to be stored before the session starts, because the controller takes its starting
        // step from the store.
        store.SetInt(kStepKey, index);
        TutorialController& controller = StartSession();
        c.miss(*this, Step(index));
        EXPECT_EQ(controller.TutorialStep(), index);
        c.hit(*this, Step(index));
        EXPECT_EQ(controller.TutorialStep(), index + 1);
        // The next index is in the store straight after completion, with no SaveData call.
        EXPECT_EQ(store.GetInt(kStepKey, -1), index + 1);
        // Ends the session inside the loop so that the next case can store its own index and start
        // afresh.
        EndSession();
    }
}

TEST_F(TutorialSessionTest, NextStepShowsASecondAfterACompletion) {
    TutorialController& controller = StartSession();
    // One more than the step's value, since reaching the value exactly doesn't complete a cash
    // step.
    ThePlayer().Stats().AddCash(Step(0).value + 1);
    EXPECT_TRUE(Arrow().Requests().empty());
    // The old arrow request goes at once, while the new one has to come after frame 50 and by
    // frame 65, which brackets the one-second pause.
    Frames(50);
    EXPECT_TRUE(Arrow().Requests().empty());
    Frames(15);
    ASSERT_EQ(Arrow().Requests().size(), 1u);
    EXPECT_EQ(Arrow().Requests().front().Requester, controller.Id());
}

TEST_F(TutorialSessionTest, RestartResumesAtTheStepOfTheLastSave) {
    StartSession();
    ThePlayer().Stats().AddCash(Step(0).value + 1);
    Session().SaveData();
    EndSession();
    EXPECT_EQ(store.GetInt(kStepKey, -1), 1);

    TutorialController& controller = StartSession();
    EXPECT_FALSE(Session().FirstStart());
    EXPECT_EQ(controller.TutorialStep(), 1);
    // A resumed step shows its arrow right at the start, without the pause that follows a
    // completion.
    EXPECT_EQ(Arrow().Requests().size(), 1u);
}

TEST_F(TutorialSessionTest, TestingModeStartsAtTheFirstStepAndNeverWrites) {
    // A stored index that differs from both 0 and 1 shows that testing mode neither reads it nor
    // overwrites it when the first step completes.
    store.SetInt(kStepKey, 3);
    TutorialController& controller = StartSession(true);
    EXPECT_EQ(controller.TutorialStep(), 0);
    ThePlayer().Stats().AddCash(Step(0).value + 1);
    EXPECT_EQ(controller.TutorialStep(), 1);
    EXPECT_EQ(store.GetInt(kStepKey, -1), 3);
}

TEST_F(TutorialSessionTest, FinishedTutorialStaysQuietAndLastStepLetsGo) {
    // Storing the last index starts the session on the final step, so a single event finishes the
    // tutorial.
    const int last = static_cast<int>(tutorial->TutorialSteps.size()) - 1;
    store.SetInt(kStepKey, last);
    TutorialController& controller = StartSession();
    int reported = 0;
    controller.StepFinishedEvent.Subscribe([&reported](int steps) { reported = steps; });
    ThePlayer().OnStatsChange.Raise(static_cast<StatIncreaseType>(Step(last).upgradeType));
    EXPECT_TRUE(controller.Finished());
    // The event reports the number of finished steps, one more than the last index.
    EXPECT_EQ(reported, last + 1);
    // A sale completes sell steps, so it would move the index if the finished controller were
    // still listening.
    ThePlayer().Stats().AddSoldItem(Item("wheat"));
    EXPECT_EQ(controller.TutorialStep(), last + 1);
    // Ninety frames is well past the pause before a next step, so a late arrow request would show
    // up here.
    Frames(90);
    EXPECT_TRUE(Arrow().Requests().empty());
    EndSession();

    // The stored index is now one past the last step, which a new session has to read as finished
    // and not as a step to look up.
    TutorialController& again = StartSession();
    EXPECT_TRUE(again.Finished());
    ThePlayer().Stats().AddCash(1000);
    EXPECT_TRUE(Arrow().Requests().empty());
    EXPECT_EQ(store.GetInt(kStepKey, -1), last + 1);
}

}  // namespace
}  // namespace farmshop
