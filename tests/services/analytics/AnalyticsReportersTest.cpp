// The small reporters that turn loading, the consent flow, tutorial steps and focus into events,
// over the real hub and a recording back end.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "services/analytics/AutomatedConsentAnalytics.h"
#include "services/analytics/CustomEventManager.h"
#include "services/analytics/LoadingAnalyticHelper.h"
#include "services/analytics/PauseManager.h"
#include "services/analytics/StepAnalyticsHelpers.h"
#include "tests/services/analytics/AnalyticsFixture.h"

namespace farmshop {
namespace {

// Tests that Restart the fixture would need to register orb again, because Restart makes a new hub
// and only the hub of the constructor is told of it here.
class AnalyticsReportersTest : public AnalyticsFixture {
protected:
    // The base constructor has already run Restart, so hub exists by now. The reference stays good
    // when more back ends are added, since the fixture's vector holds pointers and moves only
    // those.
    AnalyticsReportersTest() : orb(Backend({.name = "ORB"})) { hub->RegisterAnalytics(orb); }

    // "name step_name step" of each event, for the loading and step events.
    std::vector<std::string> Steps() const {
        // The keys are looked up in a fixed order and a missing one adds nothing. So "start
        // game_loading loader_step 0" is the event name, then step_name, st2 and step, while
        // launch_opened carries none of the three and stands alone.
        std::vector<std::string> lines;
        for (const SentEvent& event : orb.sent) {
            std::string line = event.name;
            for (const char* key : {"step_name", "st2", "step"}) {
                if (const auto found = event.parameters.find(key);
                    found != event.parameters.end()) {
                    std::visit(
                        [&line](const auto& held) {
                            // Only texts and 32-bit integers are written out. A step held as any
                            // other type would drop out of the line without an error here, and the
                            // comparison with the expected lines would then fail.
                            if constexpr (std::is_same_v<std::decay_t<decltype(held)>,
                                                         std::string>) {
                                line += " " + held;
                            } else if constexpr (std::is_same_v<std::decay_t<decltype(held)>,
                                                                std::int32_t>) {
                                line += " " + std::to_string(held);
                            }
                        },
                        found->second);
                }
            }
            lines.push_back(line);
        }
        return lines;
    }
    // Both lookups are strict: at() throws when the event or its step_time is missing, and
    // std::get throws when the time is held as a double rather than a float.
    float StepTime(std::size_t index) const {
        return std::get<float>(orb.sent.at(index).parameters.at("step_time"));
    }

    FakeAnalytics& orb;
};

TEST_F(AnalyticsReportersTest, LoadingCountsItsEventsAcrossTheWholeLoadAndTimesIt) {
    // The clock given to the helper stands still at 1.5, while the world's time runs from 0 to 1.0
    // in four frames of 0.25. The two different numbers show which clock each reported time comes
    // from.
    LoadingAnalyticHelper loading(*hub, [] { return 1.5; });
    loading.StartLoading();
    Seconds(1.0);
    // This Seconds is the helper's own, not the fixture's: it stays empty until LoadingEnd has
    // fixed the length of the load.
    EXPECT_FALSE(loading.Seconds().has_value());
    loading.LoadingEnd();
    EXPECT_EQ(Steps(), (std::vector<std::string>{
                           "start game_loading loader_step 0",
                           "start app_initialization loader_step 1",
                           "end app_initialization loader_step 2",
                           "end game_loading loader_step 3",
                           "launch_opened",
                       }));
    // The app_initialization step takes its time from the given clock, 1.5, and the whole
    // game_loading from the time that passed between StartLoading and LoadingEnd, 1.0.
    EXPECT_FLOAT_EQ(StepTime(2), 1.5f);
    EXPECT_FLOAT_EQ(StepTime(3), 1.0f);
    EXPECT_EQ(orb.sent[3].parameters.at("realtime_time"), AnalyticsValue(1.5f));
    EXPECT_EQ(orb.sent[4].parameters.at("st1"), AnalyticsValue(std::string("launch")));
    EXPECT_DOUBLE_EQ(loading.Seconds().value(), 1.0);

    // The four loading events used the numbers 0 to 3 and launch_opened took none, so this start
    // gets 4 and the end below gets 5.
    loading.StartStep("shaders");
    loading.EndStep("shaders");
    EXPECT_EQ(Steps().back(), "end shaders loader_step 5") << "the counter goes on";
}

// A consent service the test answers.
class Terms : public IConsentService {
public:
    std::string Name() const override { return "tos"; }
    bool IsInitialized() const override { return true; }
    bool IsDataConsentService() const override { return true; }
    bool IsAdsConsentService() const override { return true; }
    bool ShowInConsentFlow() const override { return true; }
    // The optional is never empty here: before Accept it holds false, a given answer of no, rather
    // than no answer.
    std::optional<bool> HasConsent() const override { return answered; }
    bool HasConsentToShow() const override { return !answered; }
    // Nothing is drawn; raising the event at once is what tells the flow that the screen is up,
    // and it stays up until the test calls Accept.
    void ShowConsent() override { ConsentShown.Raise(*this); }
    void Accept() {
        // The answer is set before the event goes out, so that a listener asking HasConsentToShow
        // from inside ConsentHidden already hears that nothing is left to show.
        answered = true;
        ConsentHidden.Raise(*this);
    }
    bool answered = false;
};

TEST_F(AnalyticsReportersTest, TheConsentFlowIsReportedWithEachScreensTime) {
    Terms terms;
    ConsentManager flow;  // after the service it watches, which must outlive it
    // The reporter listens to this local flow, not to the fixture's consent manager that the hub
    // was made with, so only the flow driven below produces events.
    AutomatedConsentAnalytics reporter(flow, *hub);
    flow.RegisterConsentService(terms);
    flow.StartFlow();
    Seconds(2.0);
    // Accept closes the only screen, and the flow ends within the same call. The screen opened
    // when the flow started, so the screen and the flow both report 2.0 seconds.
    terms.Accept();
    EXPECT_EQ(Steps(),
              (std::vector<std::string>{"consent_flow_start consent_flow", "tos_displayed tos",
                                        "tos_close tos", "consent_flow_end consent_flow"}));
    EXPECT_FLOAT_EQ(StepTime(2), 2.0f);
    EXPECT_FLOAT_EQ(StepTime(3), 2.0f);
    // There are as many forced sends as events, so an event of the consent flow doesn't wait in a
    // batch.
    EXPECT_EQ(orb.forcedSends, 4);

    orb.sent.clear();
    flow.StartFlow();  // a returning player: nothing to ask
    EXPECT_EQ(Steps(), (std::vector<std::string>{"consent_flow_start consent_flow",
                                                 "consent_flow_end consent_flow"}));
    // The flow starts and ends within one call, with no tick between, so its time is exactly zero.
    EXPECT_FLOAT_EQ(StepTime(1), 0.0f);
}

TEST_F(AnalyticsReportersTest, TutorialStepsGoOutThroughTheOneEventManager) {
    engine::LifetimeScope::Builder builder;
    // The manager gets its hub by injection, so the hub must be in the scope before
    // InjectGameObject runs on the first object. The second object is never injected, as it is not
    // meant to send.
    builder.RegisterInstance(*hub);
    const auto scope = builder.Build();
    engine::GameObject& first = world->CreateGameObject("CustomEventManager");
    auto& manager = first.AddComponent<CustomEventManager>();
    scope->InjectGameObject(first);
    world->CreateGameObject("Another").AddComponent<CustomEventManager>();
    // The check comes after a frame, so that the second manager has had its turn to run and remove
    // itself before the instance is compared.
    world->Tick(kFrame);
    EXPECT_EQ(CustomEventManager::Instance(), &manager) << "a second one removes itself";
    CustomEventManager::Instance()->SendFTUEStepFinished(3);
    ASSERT_EQ(orb.sent.size(), 1u);
    EXPECT_EQ(Steps().back(), "end ftue 3");
    EXPECT_EQ(orb.sent[0].parameters.at("st1"), AnalyticsValue(std::string("gameplay")));
    EXPECT_EQ(orb.forcedSends, 0);
    // The world owns the manager, so destroying it must also clear the static instance; otherwise
    // Instance would hand out a dangling pointer. The references first and manager are dead from
    // here on.
    world.reset();
    EXPECT_EQ(CustomEventManager::Instance(), nullptr);
    world = std::make_unique<engine::World>();  // the fixture's teardown wants one
}

TEST_F(AnalyticsReportersTest, StepReportersNumberEachCategorysEvents) {
    TutorialAnalyticsHelper tutorial(*hub);
    // Nothing is open in this category yet, so only a start goes out. The next call first ends
    // "open" with number 1 and then starts "buy" with 2.
    tutorial.StartStepAndEndLastOne("open", "shop");
    tutorial.StartStepAndEndLastOne("buy", "shop");
    tutorial.StartStep("walk", "move");
    // The last step is kept for each category: this ends "buy" with number 3 although "walk" was
    // started later, because "walk" belongs to "move", whose own count began at 0.
    tutorial.EndLastStep("shop");
    tutorial.EndLastStep("shop");  // already ended: nothing
    EXPECT_EQ(Steps(),
              (std::vector<std::string>{"start open tutorial_step 0", "end open tutorial_step 1",
                                        "start buy tutorial_step 2", "start walk tutorial_step 0",
                                        "end buy tutorial_step 3"}));
    EXPECT_EQ(orb.sent[0].parameters.at("tutorial_category"), AnalyticsValue(std::string("shop")));

    orb.sent.clear();
    // The helper's own step and the two dialogue calls make one event each. The second argument of
    // StartStep arrives as st3, and the flag of DialogueFinished as the boolean parameter skipped.
    DialogueAnalyticsHelper dialogue(*hub);
    dialogue.StartStep("hello", "farmer");
    dialogue.DialogueStarted("intro");
    dialogue.DialogueFinished("intro", true);
    ASSERT_EQ(orb.sent.size(), 3u);
    EXPECT_EQ(orb.sent[0].parameters.at("st3"), AnalyticsValue(std::string("farmer")));
    EXPECT_EQ(orb.sent[2].parameters.at("skipped"), AnalyticsValue(true));
    EXPECT_EQ(orb.sent[2].parameters.at("st2"), AnalyticsValue(std::string("dialogue")));
}

TEST(PauseManager, TellsFocusOnlyWhenItChangesFromEitherNotification) {
    // A world of its own, without the fixture, is enough: the manager is made on first use, and
    // later calls for the same world give the same one.
    engine::World world;
    PauseManager* pause = PauseManager::Instance(world);
    ASSERT_NE(pause, nullptr);
    EXPECT_EQ(PauseManager::Instance(world), pause);
    std::vector<bool> pauses;
    std::vector<bool> focus;
    pause->OnAppPause.Subscribe([&](bool paused) { pauses.push_back(paused); });
    pause->OnApplicationFocusChange.Subscribe([&](bool has) { focus.push_back(has); });
    world.NotifyFocus(false);  // starts unfocused: no change
    world.NotifyFocus(true);
    world.NotifyPause(false);  // a resume while focused: no change
    // A pause also counts as losing focus and a resume as gaining it. So this call reports focus
    // false, the NotifyFocus(false) after it changes nothing, and the last resume reports true.
    // Pause notifications are passed on each time, changed or not.
    world.NotifyPause(true);
    world.NotifyFocus(false);
    world.NotifyPause(false);
    EXPECT_EQ(pauses, (std::vector<bool>{false, true, false}));
    EXPECT_EQ(focus, (std::vector<bool>{true, false, true}));

    engine::World quitting;
    // Once a world is quitting no manager is made for it, so callers must be ready for a null
    // pointer during shutdown.
    quitting.NotifyQuit();
    EXPECT_EQ(PauseManager::Instance(quitting), nullptr);
}

}  // namespace
}  // namespace farmshop
