/*
 * Checks how the consent manager leads the player through several consent services and merges
 * their answers into one. Services are registered first; the flow then shows one at a time and
 * moves on when the current one reports that it is hidden. A fake service lets the test answer in
 * the player's place, and a recorder writes down the manager's events in order.
 */
#include "services/consent/ConsentManager.h"

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace farmshop {
namespace {

// Ready, with a question to show and no answer yet, unless the test changes the public fields. It
// counts for both data and ads consent.
class FakeService : public IConsentService {
public:
    explicit FakeService(std::string name) : _name(std::move(name)) {}

    std::string Name() const override { return _name; }
    bool IsInitialized() const override { return initialized; }
    bool IsDataConsentService() const override { return true; }
    bool IsAdsConsentService() const override { return true; }
    bool ShowInConsentFlow() const override { return true; }
    std::optional<bool> HasConsent() const override { return consent; }
    bool HasConsentToShow() const override { return toShow; }
    void ShowConsent() override {
        ++shown;
        ConsentShown.Raise(*this);
    }

    // The player answers the question that is showing.
    void Answer(bool yes) {
        // The new state is set before the events are raised, because listeners may ask the service
        // back while handling them. ConsentHidden comes last, as it is what lets the flow move on
        // to the next service.
        consent = yes;
        toShow = false;
        ConsentChange.Raise();
        ConsentHidden.Raise(*this);
    }

    bool initialized = true;
    std::optional<bool> consent;
    bool toShow = true;
    int shown = 0;

private:
    std::string _name;
};

// Its handlers capture this, so a recorder has to stay in place for as long as the manager can
// raise events; a copy would receive none of them.
struct Recorder {
    explicit Recorder(ConsentManager& consent) {
        consent.FlowStarted.Subscribe([this] { events.push_back("started"); });
        consent.FlowEnded.Subscribe([this] { events.push_back("ended"); });
        consent.ConsentShown.Subscribe(
            [this](const std::string& name) { events.push_back("shown " + name); });
        consent.DataConsentChange.Subscribe([this](std::optional<bool> value) {
            // Absent is written apart from false, since a missing answer and a refusal are
            // different results.
            events.push_back(value ? (*value ? "data true" : "data false") : "data absent");
        });
    }
    std::vector<std::string> events;
};

TEST(ConsentManager, WithNoServicesIsReadyAndEndsTheFlowAtOnce) {
    ConsentManager consent;
    Recorder recorder(consent);
    // With nobody to wait for, the manager counts as ready. The consents below stay absent,
    // though: an empty set of services isn't taken as a yes.
    EXPECT_TRUE(consent.IsInitialized());
    consent.StartFlow();
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"started", "ended"}));
    EXPECT_EQ(consent.DataConsent(), std::nullopt);
    EXPECT_EQ(consent.AdsConsent(), std::nullopt);
}

TEST(ConsentManager, ShowsEachServiceInRegistrationOrderThenEnds) {
    FakeService tos("tos");
    FakeService cmp("cmp");
    ConsentManager consent;
    consent.RegisterConsentService(tos);
    consent.RegisterConsentService(cmp);
    Recorder recorder(consent);

    consent.StartFlow();
    tos.Answer(true);
    cmp.Answer(true);
    // "data true" comes once and after "ended". The first yes alone leaves the combined answer
    // absent, and the final value isn't reported while the flow is still running.
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"started", "shown tos", "shown cmp",
                                                         "ended", "data true"}));
    EXPECT_EQ(tos.shown, 1);
    EXPECT_EQ(cmp.shown, 1);
}

TEST(ConsentManager, CombinesAnswersAsAThreeValuedAnd) {
    struct Case {
        std::optional<bool> tos, cmp, combined;
    };
    // One false decides the result even if the other answer is absent. Without a false, one absent
    // answer keeps the result absent, and only two yeses give true.
    const Case cases[] = {
        {false, std::nullopt, false}, {true, std::nullopt, std::nullopt},
        {true, true, true},           {true, false, false},
        {false, true, false},
    };
    for (const Case& c : cases) {
        FakeService tos("tos");
        FakeService cmp("cmp");
        tos.consent = c.tos;
        cmp.consent = c.cmp;
        ConsentManager consent;
        consent.RegisterConsentService(tos);
        consent.RegisterConsentService(cmp);
        EXPECT_EQ(consent.DataConsent(), c.combined);
    }
}

TEST(ConsentManager, RaisesInitializeOnlyOnceEveryServiceIsReady) {
    FakeService tos("tos");
    FakeService cmp("cmp");
    cmp.initialized = false;
    ConsentManager consent;
    consent.RegisterConsentService(tos);
    consent.RegisterConsentService(cmp);
    int raised = 0;
    consent.Initialize.Subscribe([&] { ++raised; });

    // One service's report isn't enough while cmp still says it isn't ready.
    tos.Initialized.Raise();
    EXPECT_EQ(raised, 0);
    EXPECT_FALSE(consent.IsInitialized());
    // Set before the event is raised, so that the service already answers as ready when the
    // manager hears of it.
    cmp.initialized = true;
    cmp.Initialized.Raise();
    EXPECT_EQ(raised, 1);
}

}  // namespace
}  // namespace farmshop
