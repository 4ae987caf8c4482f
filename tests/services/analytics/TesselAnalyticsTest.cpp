/*
 * Runs the analytics hub against fake back ends that record what reaches them, and checks which
 * events arrive, with which parameters and how often. A test makes a back end, registers it with
 * the hub and then logs through the hub; the fake's lists show the outcome. The fixture's consent
 * source feeds consent changes to the hub, and its store carries the installation flag across a
 * restart. Time moves only by the seconds a test asks for, so the ping checks fall at known
 * moments.
 */
#include "services/analytics/TesselAnalytics.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "tests/services/analytics/AnalyticsFixture.h"

namespace farmshop {
namespace {

using TesselAnalyticsTest = AnalyticsFixture;
using Strings = std::vector<std::string>;

TEST_F(TesselAnalyticsTest, DefaultParametersGoIntoEveryEventOverTheCallersKeys) {
    FakeAnalytics& orb = Backend({.name = "ORB"});
    hub->RegisterAnalytics(orb);
    // DefaultParameters is a callback whose result is merged over the caller's map. Here level
    // ends as 4 and not the caller's 9, cash stays at 5 because the defaults don't name it, and
    // user_id is added.
    hub->DefaultParameters = [] {
        return AnalyticsParameters{{"user_id", std::string("u")}, {"level", std::int32_t{4}}};
    };
    hub->LogEvent("level_up", {{"level", std::int32_t{9}}, {"cash", std::int64_t{5}}});
    // An ASSERT and not an EXPECT, because the next check indexes sent[0] and must not run on an
    // empty list.
    ASSERT_EQ(orb.sent.size(), 1u);
    EXPECT_EQ(orb.sent[0].parameters, (AnalyticsParameters{{"cash", std::int64_t{5}},
                                                           {"level", std::int32_t{4}},
                                                           {"user_id", std::string("u")}}));
}

TEST_F(TesselAnalyticsTest, EventsReachTheServicesTheyAreFor) {
    FakeAnalytics& orb = Backend({.name = "ORB"});
    // With isDefault off, this one is passed over by the plain LogEvent but still gets events
    // meant for all services and those addressed to it by pointer.
    FakeAnalytics& attribution = Backend({.name = "AppsFlyer", .isDefault = false, .ping = false});
    hub->RegisterAnalytics(orb);
    hub->RegisterAnalytics(attribution);
    hub->LogEvent("default only");
    hub->LogEventAllAnalytics("everyone");
    hub->LogEvent(&attribution, "one service");
    EXPECT_EQ(orb.SentNames(), (Strings{"default only", "everyone"}));
    EXPECT_EQ(attribution.SentNames(), (Strings{"everyone", "one service"}));
}

TEST_F(TesselAnalyticsTest, RegistrationInitialisesOnceWithTheConsentOfTheMoment) {
    FakeAnalytics& orb = Backend({.name = "ORB"});
    engine::LogCapture log;
    hub->RegisterAnalytics(orb);
    // The repeated registration must only log an error. A second initialisation would add another
    // entry to initializedWith, which expects a single nullopt, as no consent has been given or
    // refused yet.
    hub->RegisterAnalytics(orb);
    EXPECT_EQ(orb.initializedWith, (std::vector<std::optional<bool>>{std::nullopt}));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Analytics already registered ORB!"));
    // A null target drops the event and logs its name; it doesn't fall back to the default
    // services.
    hub->LogEvent(nullptr, "lost");
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Error, "Analytics is null. failed to log event lost"));
    EXPECT_TRUE(orb.sent.empty());
}

TEST_F(TesselAnalyticsTest, ForwardsConsentChangesAndTheFlowsEnd) {
    FakeAnalytics& orb = Backend({.name = "ORB"});
    FakeAnalytics& other = Backend({.name = "Other", .isDefault = false});
    hub->RegisterAnalytics(orb);
    hub->RegisterAnalytics(other);
    consent.DataConsentChange.Raise(true);
    consent.DataConsentChange.Raise(std::nullopt);  // undetermined counts as not given
    consent.FlowEnded.Raise();
    // Consent reaches both back ends alike: isDefault restricts events, not consent.
    for (const FakeAnalytics* backend : {&orb, &other}) {
        EXPECT_EQ(backend->consents, (std::vector<bool>{true, false}));
        EXPECT_EQ(backend->flowEnds, 1);
    }
}

TEST_F(TesselAnalyticsTest, SendsTheInstallationEventOnceAcrossStarts) {
    FakeAnalytics& first = Backend({.name = "ORB"});
    hub->RegisterAnalytics(first);
    hub->SendInstallationEvent();
    ASSERT_EQ(first.SentNames(), (Strings{"installation"}));
    EXPECT_EQ(first.sent[0].parameters, (AnalyticsParameters{{"st1", std::string("launch")}}));
    // The installation event also forces one send.
    EXPECT_EQ(first.forcedSends, 1);

    // The store outlives the restart, so the new hub finds InstallationEventKey at 1 and doesn't
    // send the event again. The back end is made and registered afresh for the new hub.
    Restart();
    FakeAnalytics& second = Backend({.name = "ORB"});
    hub->RegisterAnalytics(second);
    hub->SendInstallationEvent();
    EXPECT_TRUE(second.sent.empty());
    EXPECT_EQ(store->GetInt(TesselAnalytics::InstallationEventKey), 1);
    Seconds(121);  // the ping cycle starts all the same
    EXPECT_EQ(second.SentNames(), (Strings{"ping"}));
}

TEST_F(TesselAnalyticsTest, PingsEveryMinuteOnlyWhileNothingElseIsLogged) {
    FakeAnalytics& orb = Backend({.name = "ORB"});
    FakeAnalytics& quiet = Backend({.name = "Quiet", .ping = false});
    hub->RegisterAnalytics(orb);
    hub->RegisterAnalytics(quiet);
    hub->SendInstallationEvent();
    // Drops the installation event, so that the counts below cover pings only. The quiet back end
    // isn't cleared, which is why its list still starts with it.
    orb.sent.clear();
    Seconds(61);  // the first check finds exactly a minute: no ping yet
    EXPECT_TRUE(orb.sent.empty());
    Seconds(60);
    EXPECT_EQ(orb.SentNames(), (Strings{"ping"}));
    EXPECT_EQ(orb.sent[0].parameters, (AnalyticsParameters{{"st1", std::string("focus")}}));
    Seconds(60);  // a ping moves nothing on, so the next check pings again
    EXPECT_EQ(orb.sent.size(), 2u);
    // A logged event restarts the idle time, so the check in the next 60 seconds finds no more
    // than a minute gone and sends no ping.
    hub->LogEvent("sale");
    Seconds(60);
    EXPECT_EQ(orb.SentNames(), (Strings{"ping", "ping", "sale"}));
    EXPECT_EQ(quiet.SentNames(), (Strings{"installation", "sale"}));
}

TEST_F(TesselAnalyticsTest, ConvertsNamesToSnakeCase) {
    // A digit run joined by x stays one word, as in 10x20, while the steps from letter to digit
    // and from digit to capital each get an underscore. A space before a new word gives one
    // underscore, not two.
    const std::pair<const char*, const char*> cases[] = {
        {"HelloWorld", "hello_world"},
        {"Level10x20Done", "level_10x20_done"},
        {"MyEvent 2x3", "my_event_2x3"},
        {"already_snake", "already_snake"},
        {"", ""},
    };
    for (const auto& [input, expected] : cases) {
        EXPECT_EQ(TesselAnalytics::ConvertToSnakeCase(input), expected) << input;
    }
}

}  // namespace
}  // namespace farmshop
