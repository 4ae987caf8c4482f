/*
 * Checks how the consent service turns platform reports and form results into stored answers,
 * events and the question whether to show a form. Each test starts a service over a fake bridge
 * and then plays the platform through a plain pointer to that bridge. The events are collected in
 * order in one list, and an in-memory store is shared by the services a test starts one after
 * another. Tests that loop over cases therefore empty the store, and where it matters the list,
 * between cases. Time passes by frames, which is how the time-out is reached.
 */
#include "services/consent/CMPService.h"

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/storage/PreferenceStore.h"
#include "services/consent/ConsentManager.h"
#include "tests/services/consent/FakeCMPBridge.h"
#include "tests/services/core/SchedulingFixture.h"

namespace farmshop {
namespace {

using Status = CMPConsentStatus;

// The service over a fake platform, with what it raised written down in order.
class CMPServiceTest : public SchedulingFixture {
protected:
    // Builds a new service and replaces the previous one, which destroys the old service together
    // with its bridge; a reference from an earlier call is dead from then on. With reportsAtStart
    // the platform answers during construction, before the subscriptions below exist, so raised
    // holds no "initialized" entry for it.
    CMPService& Start(Status status, bool reportsAtStart = true, ConsentManagerConfig config = {}) {
        auto fake = std::make_unique<FakeCMPBridge>(status, reportsAtStart);
        // Taken before the move below, which leaves fake empty.
        bridge = fake.get();
        service = std::make_unique<CMPService>(
            CMPService::Settings{.store = store, .bridge = std::move(fake), .config = config});
        service->Initialized.Subscribe([this] { raised.push_back("initialized"); });
        service->ConsentChange.Subscribe([this] { raised.push_back("change"); });
        service->ConsentShown.Subscribe([this](IConsentService&) { raised.push_back("shown"); });
        service->ConsentHidden.Subscribe([this](IConsentService&) { raised.push_back("hidden"); });
        service->ConsentOptionsFormShown.Subscribe([this] { raised.push_back("options shown"); });
        service->ConsentOptionsFormHidden.Subscribe([this] { raised.push_back("options hidden"); });
        return *service;
    }
    // Tells only whether an answer was stored, not which one.
    bool Stored() const { return store.HasKey(CMPService::CMPLastStatusKey); }

    engine::PreferenceStore store = engine::PreferenceStore::InMemory();
    FakeCMPBridge* bridge = nullptr;  // owned by the service
    std::unique_ptr<CMPService> service;
    std::vector<std::string> raised;
};

TEST_F(CMPServiceTest, TheStatusAtStartDecidesWhatIsStoredAndWhatIsAsked) {
    struct Case {
        Status status;
        bool stored;
        std::optional<bool> consent;
        bool toShow;
    };
    // NotRequired is the one status that stores consent by itself. Obtained without a stored
    // answer leaves the consent open and asks nothing, and only Required asks.
    const Case cases[] = {
        {Status::NotRequired, true, true, false},
        {Status::Required, false, std::nullopt, true},
        {Status::Obtained, false, std::nullopt, false},
        {Status::Unknown, false, std::nullopt, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.status));
        // Without this the consent stored by the NotRequired case would still be there for the
        // next one, which expects none.
        store.DeleteAll();
        CMPService& cmp = Start(c.status);
        EXPECT_TRUE(cmp.IsInitialized());
        EXPECT_EQ(Stored(), c.stored);
        EXPECT_EQ(cmp.HasConsent(), c.consent);
        EXPECT_EQ(cmp.HasConsentToShow(), c.toShow);
    }
}

TEST_F(CMPServiceTest, ANotRequiredReportRaisesInitializedThenConsentChange) {
    // The report is held back so that the subscriptions exist by the time it comes; otherwise the
    // order of the two events couldn't be seen.
    CMPService& cmp = Start(Status::NotRequired, /*reportsAtStart=*/false);
    EXPECT_FALSE(cmp.IsInitialized());
    bridge->Initialized.Raise();
    EXPECT_EQ(raised, (std::vector<std::string>{"initialized", "change"}));
    EXPECT_TRUE(Stored());
    bridge->Initialized.Raise();
    EXPECT_EQ(raised.size(), 2u) << "a second report changes nothing";
}

TEST_F(CMPServiceTest, APlatformThatNeverAnswersTimesOutWithNothingToShowAndALateAnswerIsIgnored) {
    struct Case {
        std::optional<int> configured;
        int expectedSeconds;
    };
    // Without a configured value the config's own default of 15 seconds applies.
    for (const Case& c : {Case{std::nullopt, 15}, Case{3, 3}}) {
        SCOPED_TRACE(c.expectedSeconds);
        raised.clear();
        store.DeleteAll();
        engine::LogCapture log;
        ConsentManagerConfig config;
        if (c.configured) {
            config.cmpTimeoutSeconds = *c.configured;
        }
        CMPService& cmp = Start(Status::Required, /*reportsAtStart=*/false, config);
        // One frame short of the limit: 15 seconds are 60 frames, so 59 pass here, or 11 of 12 for
        // the 3-second case. The single frame after that must bring the time-out.
        Frames(c.expectedSeconds * 4 - 1);  // four frames a second
        EXPECT_FALSE(cmp.IsInitialized());
        Frames(1);
        EXPECT_TRUE(cmp.IsInitialized());
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "CMP initialization timeout"));
        EXPECT_EQ(raised, (std::vector<std::string>{"initialized"}));
        // The status is Required, but after a time-out the service no longer offers the form.
        EXPECT_FALSE(cmp.HasConsentToShow());

        // Reported in time, this status would store consent and raise "change". After the time-out
        // it must do neither, and the extra second of frames gives anything delayed the chance to
        // show itself.
        bridge->status = Status::NotRequired;
        bridge->Initialized.Raise();
        Frames(4);
        EXPECT_EQ(raised.size(), 1u);
        EXPECT_FALSE(Stored());
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
    }
}

TEST_F(CMPServiceTest, AReportInTimeLeavesTheTimeOutWithNothingToDo) {
    engine::LogCapture log;
    CMPService& cmp = Start(Status::Required);
    // Runs 64 frames, one second beyond the default limit, so a time-out that was still pending
    // would have logged its error by now.
    Frames(15 * 4 + 4);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
    EXPECT_TRUE(cmp.HasConsentToShow());
}

TEST_F(CMPServiceTest, TheFormsOutcomeDecidesWhatIsStoredAndWhetherTheFlowShowsItAgain) {
    struct Case {
        const char* name;
        bool success;
        std::vector<std::string> raised;
        bool toShow;  // after the form closed
    };
    const Case cases[] = {
        {"completed", true, {"shown", "change", "hidden"}, false},
        {"failed", false, {"shown", "hidden"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        store.DeleteAll();
        ConsentManager consent;
        int flowsEnded = 0;
        consent.FlowEnded.Subscribe([&flowsEnded] { ++flowsEnded; });
        CMPService& cmp = Start(Status::Required);
        consent.RegisterConsentService(cmp);
        consent.StartFlow();
        // Starting the flow has opened the form, and its callback is now waiting in the bridge.
        // The flow can't end until that callback is answered.
        ASSERT_TRUE(bridge->form);
        EXPECT_EQ(flowsEnded, 0);
        if (c.success) {
            bridge->status = Status::Obtained;  // as a platform does once its form is done
        }
        bridge->AnswerForm(c.success);
        // "change" comes before "hidden", so the new answer is known by the time the form is
        // reported closed. A failed form has no answer to report and raises only "hidden".
        EXPECT_EQ(raised, c.raised);
        EXPECT_EQ(Stored(), c.success);
        EXPECT_EQ(cmp.HasConsent(), c.success ? std::optional(true) : std::nullopt);
        // False after a failure too, although the status is still Required. If the service kept
        // asking, the flow would have a reason to open the same form again and might not end.
        EXPECT_EQ(cmp.HasConsentToShow(), c.toShow);
        EXPECT_EQ(flowsEnded, 1) << "the flow goes on without another form";
        EXPECT_FALSE(bridge->form);
        // The list belongs to the fixture and outlives the case, and Start doesn't empty it.
        raised.clear();
    }
}

TEST_F(CMPServiceTest, AStoredConsentStaysTrueWhileThePlatformAsksAgain) {
    // The stored 1 reads as a given consent. It has to be there before the service starts, and a
    // Required status neither clears it nor stops the form from being offered.
    store.SetInt(CMPService::CMPLastStatusKey, 1);
    CMPService& cmp = Start(Status::Required);
    EXPECT_EQ(cmp.HasConsent(), true);
    EXPECT_TRUE(cmp.HasConsentToShow());
}

TEST_F(CMPServiceTest, ThePrivacyOptionsFormLeavesTheStoredAnswerAlone) {
    CMPService& cmp = Start(Status::Obtained);
    for (bool success : {true, false}) {
        raised.clear();
        cmp.ShowConsentOptionsForm();
        EXPECT_EQ(raised, (std::vector<std::string>{"options shown"}));
        // Takes the callback out of the bridge before calling it, so the next round can't answer a
        // used one by mistake.
        std::exchange(bridge->options, nullptr)(success);
        EXPECT_EQ(raised, (std::vector<std::string>{"options shown", "options hidden"}));
        // Holds for success as well: this form never writes the service's own stored answer, even
        // though the status is Obtained.
        EXPECT_FALSE(Stored());
    }
}

TEST_F(CMPServiceTest, TheTestModeKeySelectsTheDebugGeography) {
    struct Case {
        std::optional<int> testMode;
        CMPDebugGeography geography;
    };
    // A missing key turns the debug geography off and 1 selects EEA. The other values tried, 2 and
    // 7, both give NotEEA, so an unknown number doesn't count as off.
    const Case cases[] = {{std::nullopt, CMPDebugGeography::Disabled},
                          {1, CMPDebugGeography::EEA},
                          {2, CMPDebugGeography::NotEEA},
                          {7, CMPDebugGeography::NotEEA}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.testMode.value_or(-1));
        store.DeleteAll();
        if (c.testMode) {
            store.SetInt(CMPService::CMPTestModeKey, *c.testMode);
        }
        Start(Status::Required);
        EXPECT_EQ(bridge->debug.geography, c.geography);
    }
}

TEST_F(CMPServiceTest, TheDebugCommandsChangeTheStoreAndThePlatformForTheNextStart) {
    using Command = void (CMPConsoleCommands::*)();
    struct Case {
        const char* log;
        Command command;
        std::optional<int> testMode;  // after the command
        bool keepsConsent;
    };
    // Three of the commands drop the stored consent; resetting the region keeps it and removes the
    // test mode key instead. Resetting the consent leaves the test mode at the 2 stored below.
    const Case cases[] = {
        {"CMP Restart the game to apply changes.", &CMPConsoleCommands::CMPResetConsent, 2, false},
        {"CMP Set EEA. Restart the game to apply changes.", &CMPConsoleCommands::CMPSetEEARegion, 1,
         false},
        {"CMP Set NotEEA. Restart the game to apply changes.",
         &CMPConsoleCommands::CMPSetNotEEARegion, 2, false},
        {"CMP Region reset. Restart the game to apply changes.",
         &CMPConsoleCommands::CMPResetRegion, std::nullopt, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.log);
        store.DeleteAll();
        // Both keys are filled first, so that a command which removes or keeps one can be told
        // from a command that never had anything to act on.
        store.SetInt(CMPService::CMPTestModeKey, 2);
        store.SetInt(CMPService::CMPLastStatusKey, 1);
        CMPService& cmp = Start(Status::Obtained);
        engine::LogCapture log;
        (cmp.ConsoleCommands().*c.command)();
        EXPECT_TRUE(log.Contains(engine::LogLevel::Info, c.log));
        // Each command also resets the platform, the region ones included. The bridge is new in
        // each case, so the count starts over.
        EXPECT_EQ(bridge->resets, 1);
        EXPECT_EQ(bridge->status, Status::Unknown);
        EXPECT_EQ(Stored(), c.keepsConsent);
        EXPECT_EQ(store.HasKey(CMPService::CMPTestModeKey), c.testMode.has_value());
        // The -1 stands for a missing key on both sides, which lets one comparison cover the
        // removed and the stored values.
        EXPECT_EQ(store.GetInt(CMPService::CMPTestModeKey, -1), c.testMode.value_or(-1));
    }
}

TEST_F(CMPServiceTest, NeedsABridge) {
    // The constructor itself refuses a null bridge, so no service can exist without a platform to
    // ask.
    EXPECT_THROW(CMPService({.store = store, .bridge = nullptr}), std::invalid_argument);
}

}  // namespace
}  // namespace farmshop
