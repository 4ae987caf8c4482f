/*
 * Tests the ORB service through a wrapper that records its SDK calls and passes the ones that
 * matter on to the real local SDK. Time has two sources: world ticks drive what waits for the next
 * frame, and the settable clock drives the length of a session. The service makes its SDK through
 * the factory in the settings, which also leaves a pointer to it for the checks. Most tests
 * therefore call Initialize before they look at the SDK.
 */
#include "services/analytics/OrbAnalyticsService.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "engine/storage/DataFile.h"
#include "services/analytics/LocalPaxSdk.h"
#include "services/core/CurrentBuildConfig.h"
#include "services/core/Scheduling.h"
#include "tests/support/LogMentions.h"
#include "tests/support/TempFolder.h"

namespace farmshop {
namespace {

using namespace std::chrono_literals;

// Counts the SDK calls the service makes, over the real local SDK.
class CountingSdk final : public IPaxSdk {
public:
    // The options and clock go straight to the local SDK, so user and session ids behave as they
    // do in the game.
    CountingSdk(engine::EventStore& store, PaxOptions options, LocalPaxSdk::Clock clock)
        : local(store, std::move(options), std::move(clock)) {}

    bool Initialized() const override { return true; }
    std::string UserId() const override { return local.UserId(); }
    std::string SessionId() const override { return local.SessionId(); }
    void LogEvent(const PaxParameters& parameters) override {
        logged.push_back(parameters);
        local.LogEvent(parameters);
    }
    // Recorded and not passed on, as are the tracking, consent and serialise calls: a test needs
    // only to know that the service made them.
    void AllowSendSensitiveData(bool allowed) override { sensitive.push_back(allowed); }
    void UpdateTrackingConsent() override { ++trackingUpdates; }
    void ResetSession(int minutes) override { local.ResetSession(minutes); }
    void ResetState(const std::string& userId) override {
        resetStates.push_back(userId);
        local.ResetState(userId);
    }
    void ForceSerialize() override { ++serializations; }

    LocalPaxSdk local;
    std::vector<PaxParameters> logged;
    std::vector<bool> sensitive;
    std::vector<std::string> resetStates;
    int trackingUpdates = 0;
    int serializations = 0;
};

CurrentBuildConfig BuildConfig(const char* environment) {
    const std::string json = std::string(R"({"Name": "Test", "EnvironmentVariables": [)") +
                             R"({"Key": "ORBEnvironment", "Value": ")" + environment + R"("}]})";
    // The text goes through the same reader as a real build configuration file, so the environment
    // reaches the service by its usual way.
    return CurrentBuildConfig::Read(engine::DataFile::Parse(json, "build_config.json").Reader());
}

class OrbAnalyticsServiceTest : public ::testing::Test {
protected:
    OrbAnalyticsServiceTest() { InstallScheduling(world); }

    OrbAnalyticsService::Settings Settings() {
        return {OrbAnalyticsConfig{"farmshop", "sku"}, [this](const PaxOptions& options) {
                    // The pointer is taken while the factory still owns the object, and each new
                    // SDK replaces it. It therefore refers to the SDK made last, whichever service
                    // asked for it.
                    auto made =
                        std::make_unique<CountingSdk>(store, options, [this] { return now; });
                    sdk = made.get();
                    return made;
                }};
    }
    void Frame() { world.Tick(0.25f); }

    engine::TempFolder folder;
    engine::EventStore store{folder / "analytics.sqlite"};
    CurrentBuildConfig::Scope build{BuildConfig("production")};
    engine::World world;
    // Starts at a fixed date and moves only when a test adds to it, so the length of an absence is
    // exact. The factory's clock reads it through this, so later changes are seen.
    std::chrono::system_clock::time_point now{std::chrono::sys_days{2026y / 1 / 1}};
    CountingSdk* sdk = nullptr;
    // Declared last, so that the world, the store and the clock exist before the service and
    // outlive it.
    OrbAnalyticsService orb{world, Settings()};
};

TEST_F(OrbAnalyticsServiceTest, StartsReadyWithTheConsentAndTheEnvironmentsDebugMode) {
    int ready = 0;
    orb.ReadyToSendEvents.Subscribe([&ready] { ++ready; });
    EXPECT_FALSE(orb.IsReadyToSendEvents());
    orb.Initialize(true);
    orb.Initialize(false);  // already running: nothing
    EXPECT_TRUE(orb.IsReadyToSendEvents());
    EXPECT_EQ(ready, 1);
    // A single entry shows that the second Initialize, with the opposite consent, never got as far
    // as the SDK.
    EXPECT_EQ(sdk->sensitive, std::vector<bool>{true});
    EXPECT_EQ(sdk->trackingUpdates, 1);
    EXPECT_FALSE(sdk->local.Options().debugMode);
    EXPECT_EQ(orb.UserId().size(), 64u);

    const std::pair<const char*, bool> environments[] = {
        {"", true}, {"development", true}, {"production", false}, {"staging", false}};
    for (const auto& [environment, debug] : environments) {
        // The configuration must be in force before the service starts, because the debug mode is
        // settled when its SDK is made.
        const CurrentBuildConfig::Scope caseBuild(BuildConfig(environment));
        OrbAnalyticsService caseOrb(world, Settings());
        // This makes a new SDK and points sdk at it, so the checks below read the case's own
        // options and an empty consent list, not those of orb.
        caseOrb.Initialize(std::nullopt);
        EXPECT_EQ(sdk->local.Options().debugMode, debug) << environment;
        EXPECT_TRUE(sdk->sensitive.empty()) << "no consent yet: nothing to say";
    }
}

TEST_F(OrbAnalyticsServiceTest, StaysUninitialisedWithoutItsConfiguration) {
    engine::LogCapture log;
    // Only the configuration is left out; the factory is a working one, so the missing
    // configuration alone must stop the start.
    OrbAnalyticsService unconfigured(world, {std::nullopt, Settings().makeSdk});
    unconfigured.Initialize(true);
    EXPECT_FALSE(unconfigured.IsInitialized());
    EXPECT_EQ(unconfigured.UserId(), "");
    EXPECT_TRUE(Mentions(log, engine::LogLevel::Error, "OrbAnalyticsConfig not found"));
    // A call on a service that never started logs an error and returns; it doesn't reach for an
    // SDK that was never made.
    unconfigured.OnConsentChanged(true);
    EXPECT_TRUE(Mentions(log, engine::LogLevel::Error, "ORB service isn't initialized."));
}

TEST_F(OrbAnalyticsServiceTest, FillsInTheStandardParametersOnlyWhereMissing) {
    orb.Initialize(true);
    AnalyticsParameters parameters{{"environment", std::string("qa")}, {"name", std::string("x")}};
    // The map is filled in place, which is why the checks can read the caller's own copy. The name
    // is always replaced by the event's, "x" by "sale", while the environment given as "qa" stays,
    // although the build says production.
    orb.SendEvent("sale", parameters);
    EXPECT_EQ(parameters.at("name"), AnalyticsValue(std::string("sale")));
    EXPECT_EQ(parameters.at("environment"), AnalyticsValue(std::string("qa")));
    EXPECT_EQ(parameters.at("axgroup"), AnalyticsValue(std::string("0")));
    EXPECT_EQ(parameters.at("is_tester"), AnalyticsValue(false));
    EXPECT_EQ(parameters.at("online"), AnalyticsValue(false));
    EXPECT_EQ(parameters.at("server_id"), AnalyticsValue(orb.UserId()));
    ASSERT_EQ(sdk->logged.size(), 1u);
    // Equal sizes show that none of the standard parameters was dropped on the way to the SDK.
    EXPECT_EQ(sdk->logged[0].size(), parameters.size());
}

TEST_F(OrbAnalyticsServiceTest, ConvertsValuesToTheTypesTheSdkTakes) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinity = std::numeric_limits<double>::infinity();
    struct Case {
        const char* name;
        AnalyticsParameters input;
        PaxParameters expected;
        const char* message;  // a warning the conversion logs, or none
    };
    // The key "value" has a rule of its own: it must be a whole number, so 2.5 is dropped although
    // a fraction under another key is kept as a double. The last case is the largest unsigned
    // 64-bit number, which no signed one can hold, so it goes out as text.
    const Case cases[] = {
        {"kept as they are",
         {{"b", true},
          {"i", std::int32_t{3}},
          {"l", std::int64_t{1} << 40},
          {"s", std::string("t")}},
         {{"b", true},
          {"i", std::int32_t{3}},
          {"l", std::int64_t{1} << 40},
          {"s", std::string("t")}},
         nullptr},
        {"a fractional value is dropped, the rest kept",
         {{"value", 2.5}, {"x", std::int32_t{1}}},
         {{"x", std::int32_t{1}}},
         "Value parameter could be only int/long/uint type."},
        {"an unsigned value becomes a 64-bit one",
         {{"value", std::uint32_t{7}}},
         {{"value", std::int64_t{7}}},
         nullptr},
        {"a float becomes a double", {{"f", 0.25f}}, {{"f", 0.25}}, nullptr},
        {"an infinity is kept", {{"d", infinity}}, {{"d", infinity}}, nullptr},
        {"a NaN is dropped", {{"d", nan}}, {}, "Parameter d of double type contains a NaN value"},
        {"a NaN float is dropped", {{"f", std::nanf("")}}, {}, "Parameter f of double type"},
        {"an empty text is dropped", {{"s", std::string()}}, {}, "Parameter s of string type"},
        {"a missing value is dropped",
         {{"m", std::monostate{}}},
         {},
         "Parameter m contains a null"},
        {"another type becomes its text",
         {{"u", std::uint64_t{18446744073709551615ULL}}},
         {{"u", std::string("18446744073709551615")}},
         "Parameter u is of unsupported type, converting to string..."},
    };
    for (const Case& c : cases) {
        // A new capture for each case, so a warning of one case can't satisfy or spoil the next.
        engine::LogCapture log;
        EXPECT_EQ(OrbAnalyticsService::ConvertParameters(c.input), c.expected) << c.name;
        // Cases without a message must log no warning at all, which keeps the plain conversions
        // quiet.
        if (c.message) {
            EXPECT_TRUE(Mentions(log, engine::LogLevel::Warning, c.message)) << c.name;
        } else {
            EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u) << c.name;
        }
    }
}

TEST_F(OrbAnalyticsServiceTest, ForcedSendsOfOneFrameBecomeOne) {
    orb.Initialize(true);
    orb.ForceSendBatchedEvents();
    orb.ForceSendBatchedEvents();
    // A request only leaves a note for the next frame; nothing is written during the call itself.
    // The two requests above therefore cost one write when the frame comes.
    EXPECT_EQ(sdk->serializations, 0);
    Frame();
    EXPECT_EQ(sdk->serializations, 1);
    orb.ForceSendBatchedEvents();
    Frame();
    // The second frame finds no request left, so the count stays at 2: a request is used up by the
    // frame that serves it.
    Frame();
    EXPECT_EQ(sdk->serializations, 2);
}

TEST_F(OrbAnalyticsServiceTest, ANewSessionOnlyAfterFiveMinutesAway) {
    orb.Initialize(true);
    int resets = 0;
    orb.SessionReset.Subscribe([&resets] { ++resets; });
    const std::string first = orb.SessionId();
    AnalyticsParameters parameters;
    // This event starts the time that is measured below; the session's age counts from the last
    // event, not from the loss of focus.
    orb.SendEvent("pause", parameters);

    // One second short of the limit, so coming back keeps the session.
    now += 4min + 59s;
    world.NotifyFocus(false);
    world.NotifyFocus(true);
    EXPECT_EQ(orb.SessionId(), first);
    EXPECT_EQ(resets, 0);

    // 4:59 and 1 second make exactly 5:00, and that is already enough for a new session. Had the
    // return above counted as an event, only one second would have passed.
    now += 1s;  // five minutes since the last event; a return is no event of its own
    world.NotifyFocus(true);
    EXPECT_EQ(resets, 0) << "focus it already had is no return";
    // The session is looked at only when focus is lost and then regained, so both notifications
    // are needed.
    world.NotifyFocus(false);
    world.NotifyFocus(true);
    EXPECT_NE(orb.SessionId(), first);
    EXPECT_EQ(resets, 1);
}

TEST_F(OrbAnalyticsServiceTest, ANewUserIdMustBeSixtyFourLowerCaseLettersOrDigits) {
    orb.Initialize(true);
    const std::string good(64, 'a');
    // The first id fails by its length alone. The other two have the full 64 characters and get
    // past that check, so that the last character, a capital or a hyphen, is what refuses them.
    const std::pair<std::string, const char*> refused[] = {
        {std::string(63, 'a'), "New UserID should have a length of 64"},
        {std::string(63, 'a') + "B", "New UserID should contain only numbers and lowercase"},
        {std::string(63, 'a') + "-", "New UserID should contain only numbers and lowercase"},
    };
    for (const auto& [id, message] : refused) {
        engine::LogCapture log;
        orb.ResetUserIdAndReInit(id);
        EXPECT_TRUE(Mentions(log, engine::LogLevel::Error, message)) << id;
    }
    // A refused id stops in the service and never reaches the SDK, so the current user stays.
    EXPECT_TRUE(sdk->resetStates.empty());
    // An accepted id goes to the SDK's ResetState, and the service then reports it as its user.
    orb.ResetUserIdAndReInit(good);
    EXPECT_EQ(orb.UserId(), good);
    orb.ResetUserIdAndReInit("");
    EXPECT_NE(orb.UserId(), good);
    EXPECT_EQ(sdk->resetStates, (std::vector<std::string>{good, ""}));
}

TEST_F(OrbAnalyticsServiceTest, QuitShutsTheSdkDown) {
    orb.Initialize(true);
    world.NotifyQuit();
    // CountingSdk says it is initialised at all times, so the change to not ready comes from the
    // service letting go of its SDK. After that the session id is empty rather than the old one.
    EXPECT_FALSE(orb.IsReadyToSendEvents());
    EXPECT_EQ(orb.SessionId(), "");
}

}  // namespace
}  // namespace farmshop
