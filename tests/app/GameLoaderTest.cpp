/*
 * Drives the loading scene frame by frame through the SDK start, the consent step and the load of
 * the game scene, checking progress, the hand-over and the measured loading time. GameLoaderTest
 * builds the root scope by hand and registers both scenes; a test then loads the loading scene and
 * ticks the world. Tests that want a consent question register its service before that load, since
 * without one the consent step is passed at once. The last test runs a single waiting step on its
 * own.
 */
#include "app/GameLoader.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "app/LoadingScene.h"
#include "app/LoadingStep.h"
#include "engine/core/Component.h"
#include "engine/core/LifetimeScope.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/storage/PreferenceStore.h"
#include "services/analytics/LoadingAnalyticHelper.h"
#include "services/analytics/TesselAnalytics.h"
#include "services/consent/CMPService.h"
#include "services/consent/ConsentManager.h"
#include "services/core/RoutineManager.h"
#include "services/core/Scheduling.h"
#include "services/core/SocialSdk.h"
#include "tests/services/consent/FakeCMPBridge.h"

namespace farmshop {
namespace {

// A consent service whose readiness and question the test decides.
class Question : public IConsentService {
public:
    std::string Name() const override { return "tos"; }
    bool IsInitialized() const override { return ready; }
    bool IsDataConsentService() const override { return true; }
    bool IsAdsConsentService() const override { return true; }
    bool ShowInConsentFlow() const override { return true; }
    // Answers false, not an empty optional, while the question is still open.
    std::optional<bool> HasConsent() const override { return answered; }
    bool HasConsentToShow() const override { return !answered; }
    void ShowConsent() override { showing = true; }

    // The flag changes before the event is raised, so a listener that asks IsInitialized at once
    // already gets true.
    void BecomeReady() {
        ready = true;
        Initialized.Raise();
    }
    // Both flags are updated before the event, so a listener that queries the service from its
    // handler sees the question answered and hidden.
    void Accept() {
        answered = true;
        showing = false;
        ConsentHidden.Raise(*this);
    }

    bool ready = false;
    bool answered = false;
    bool showing = false;
};

// The loading scene (build index 0) over the services it takes from the root, and a small
// stand-in for the game scene (index 1) that takes two frames to prepare.
class GameLoaderTest : public testing::Test {
protected:
    GameLoaderTest() {
        InstallScheduling(world);
        engine::LifetimeScope::Builder builder;
        builder.RegisterInstance(consent);
        builder.RegisterInstance(social);
        builder.RegisterInstance(loading);
        builder.RegisterInstance(runner);
        root = builder.Build();
        LoadingScene::Register(world, *root);
        engine::SceneDefinition game{"Game", [](engine::World&, engine::Scene&) {}};
        // Two empty preparations of a frame each. With the build they make three equal parts of
        // the load's progress.
        game.prepare = {[](engine::World&) {}, [](engine::World&) {}};
        world.RegisterScene(std::move(game));
    }

    void Frame() { world.Tick(1.0f / 60.0f); }
    bool GameLoaded() const { return world.FindScene("Game") != nullptr; }
    // Answers -1 when no loader exists, which cannot be confused with the 0 of a loader that has
    // not started.
    float Progress() const {
        const GameLoader* loader = world.FindFirstObjectByType<GameLoader>();
        return loader != nullptr ? loader->LoadingProgress() : -1.0f;
    }

    engine::World world;
    Question question;  // registered by the tests that want it; outlives the manager
    engine::PreferenceStore store = engine::PreferenceStore::InMemory();
    std::unique_ptr<CMPService> platform;  // as the question
    ConsentManager consent;
    SocialSdk social;
    PersistentRoutineRunner runner = [](engine::Routine routine) {
        RoutineManager::StartRoutine(std::move(routine));
    };
    // Reads the world's time, not the machine's, so the measured loading time depends only on the
    // number of ticks and can be checked exactly.
    std::function<double()> clock = [this] { return world.GetTime().RealTime(); };
    // Built from consent, store, runner and clock, and loading is built from it in turn, so these
    // members have to keep their order.
    TesselAnalytics hub{consent, store, runner, clock};
    LoadingAnalyticHelper loading{hub, clock};
    // Declared last so that it is destroyed first, while the instances registered in it still
    // exist.
    std::unique_ptr<engine::LifetimeScope> root;
};

TEST_F(GameLoaderTest, WithNoConsentServicesLoadsTheGameAndReportsTheEnd) {
    world.LoadScene(LoadingScene::Name);
    EXPECT_FLOAT_EQ(Progress(), 0.0f);  // not started
    Frame();
    EXPECT_TRUE(social.IsInitialized());
    // The SDK and the consent steps are done in the loader's first frame; the scene's load is
    // a third through (two preparations and the build).
    EXPECT_NEAR(Progress(), (2.0f + 1.0f / 3.0f) / 3.0f, 1e-5f);
    // Starts at 1 because the tick above already ran the first preparation. The second runs in
    // frame 2 and the build in frame 3.
    int frames = 1;
    while (!GameLoaded() && frames < 10) {
        Frame();
        ++frames;
    }
    EXPECT_EQ(frames, 3);
    EXPECT_EQ(world.FindScene(LoadingScene::Name), nullptr);  // replaced by the game
    // The loading time is reported one frame after the scenes change, so it spans three ticks of
    // 1/60 s, or 0.05 s.
    Frame();
    ASSERT_TRUE(loading.Seconds().has_value());
    EXPECT_NEAR(*loading.Seconds(), 3.0 / 60.0,
                1e-6);  // from the loader's first frame to its fourth
}

TEST_F(GameLoaderTest, WaitsAtTheConsentStepUntilTheFlowEnds) {
    consent.RegisterConsentService(question);
    world.LoadScene(LoadingScene::Name);
    for (int frame = 0; frame < 5; ++frame) {
        Frame();
        // One of the three steps, the SDK, is done, and an open consent step adds nothing, so
        // progress may not pass a third.
        EXPECT_LE(Progress(), 1.0f / 3.0f + 1e-6f);
    }
    EXPECT_FALSE(question.showing);  // the flow waits for the service to be ready
    question.BecomeReady();
    // No tick lies between: the event itself makes the flow show the question.
    EXPECT_TRUE(question.showing);
    Frame();
    EXPECT_FALSE(GameLoaded());
    question.Accept();
    for (int frame = 0; frame < 5 && !GameLoaded(); ++frame) {
        Frame();
    }
    EXPECT_TRUE(GameLoaded());
}

TEST_F(GameLoaderTest, APlatformThatNeverAnswersEndsTheConsentStepAtItsTimeOutWithoutTheForm) {
    auto silent = std::make_unique<FakeCMPBridge>(CMPConsentStatus::Required,
                                                  /*reportsAtStart=*/false);
    // Taken before the move below, which empties the pointer; the bridge itself lives on inside
    // platform.
    const FakeCMPBridge& bridge = *silent;
    platform = std::make_unique<CMPService>(CMPService::Settings{
        .store = store, .bridge = std::move(silent), .config = {.cmpTimeoutSeconds = 1}});
    consent.RegisterConsentService(*platform);
    engine::LogCapture log;
    world.LoadScene(LoadingScene::Name);
    // 59 frames are 0.983 s, just short of the one-second time-out. The ten frames allowed
    // afterwards cover the time-out and the three-frame load.
    for (int frame = 0; frame < 59; ++frame) {
        Frame();
    }
    EXPECT_FALSE(GameLoaded());
    for (int frame = 0; frame < 10 && !GameLoaded(); ++frame) {
        Frame();
    }
    EXPECT_TRUE(GameLoaded());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "CMP initialization timeout"));
    EXPECT_FALSE(bridge.form) << "the form was never asked for";
}

// Adds nothing to Component; it only gives the test an owner on which to start a routine.
class StepRunner : public engine::Component {};

TEST(LoadingStep, ASampleWaitOfNothingEndsOnTheNextFrame) {
    engine::World world;
    auto& owner = world.CreateGameObject("Owner").AddComponent<StepRunner>();
    auto step = std::make_shared<SampleWaitStep>(1.0f, true, 0.0f);
    // The function passed in drops any routine it is handed, so the step has to finish through its
    // own routine alone.
    owner.StartRoutine(step->Execute([](engine::Routine) {}));
    EXPECT_FALSE(step->IsFinished());
    world.Tick(1.0f / 60.0f);
    EXPECT_TRUE(step->IsFinished());
    EXPECT_FLOAT_EQ(step->Progress(), 1.0f);
}

}  // namespace
}  // namespace farmshop
