// The attribution back end over a recording SDK and the real ORB service, and the desktop SDK
// over the real event store.
#include "services/analytics/AppsFlyerService.h"

#include <fstream>
#include <map>
#include <memory>

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/storage/EventStore.h"
#include "engine/storage/PreferenceStore.h"
#include "services/analytics/AppsFlyerTrackerCallbacks.h"
#include "services/analytics/LocalAttributionSdk.h"
#include "services/analytics/LocalPaxSdk.h"
#include "services/analytics/OrbAnalyticsService.h"
#include "services/core/CurrentBuildConfig.h"
#include "services/core/Scheduling.h"
#include "tests/support/LogMentions.h"
#include "tests/support/TempFolder.h"

namespace farmshop {
namespace {

// Records the calls; the conversion data comes when the test delivers it.
class RecordingSdk final : public IAttributionSdk {
public:
    void SetCustomerUserId(const std::string& userId) override { customerUserId = userId; }
    void SetIsDebug(bool) override {}
    void EnableTCFDataCollection(bool enabled) override { tcf = enabled; }
    // A fixed id, unlike any user id of the ORB service, so that a test can tell which of the two
    // the service has cached.
    std::string GetAppsFlyerId() const override { return "1700000000000-42"; }
    void InitSDK(const std::string& devKey, const std::optional<std::string>&,
                 AppsFlyerTrackerCallbacks& given) override {
        key = devKey;
        // Only the address is kept, so the callbacks must live as long as the SDK is used. Deliver
        // needs InitSDK to have run first, since the pointer is null until then.
        receiver = &given;
    }
    void StartSDK() override { ++starts; }
    void SendEvent(const std::string& eventName,
                   const std::map<std::string, std::string>& values) override {
        // The service hands over event names alone. This check runs on every send, including the
        // "launch" event that a test sends with parameters of its own.
        EXPECT_TRUE(values.empty());
        sent.push_back(eventName);
    }
    void Deliver(const std::string& json) { receiver->OnConversionDataSuccess(json); }

    std::string customerUserId;
    std::string key;
    bool tcf = false;
    int starts = 0;
    AppsFlyerTrackerCallbacks* receiver = nullptr;
    std::vector<std::string> sent;
};

// The attribution service is driven from both sides: the tests start the real ORB service when
// they choose, and deliver the conversion data through the recording SDK, so each thing the
// service waits for can be held back in turn.
class AppsFlyerServiceTest : public ::testing::Test {
protected:
    // All members exist when this body runs. The file is written before a test calls Make, which
    // points the service's dataRoot at the folder that holds it.
    AppsFlyerServiceTest() {
        InstallScheduling(world);
        std::filesystem::create_directories(folder / "data");
        std::ofstream(folder / "data" / "apps_flyer.json")
            << R"({"DevKey": "key-1", "ItunesAppleId": ""})";
    }

    // A service over a fresh recording SDK; `configured` false reads an empty data folder.
    std::unique_ptr<AppsFlyerService> Make(bool configured = true) {
        auto made = std::make_unique<RecordingSdk>();
        // The raw pointer is taken before ownership moves into the settings. It refers to the SDK
        // of the latest service made, and must not be used once that service has gone.
        sdk = made.get();
        return std::make_unique<AppsFlyerService>(
            &orb, AppsFlyerService::Settings{.store = store,
                                             .world = world,
                                             .dataRoot = folder / (configured ? "data" : "empty"),
                                             .sdk = std::move(made)});
    }

    engine::TempFolder folder;
    // The order of the members matters: the folder must exist before the event store opens its
    // file in it, and the store, world and build configuration come before orb, which uses them
    // and is destroyed first.
    engine::EventStore events{folder / "analytics.sqlite"};
    engine::PreferenceStore store = engine::PreferenceStore::InMemory();
    CurrentBuildConfig::Scope build{CurrentBuildConfig{}};
    engine::World world;
    OrbAnalyticsService orb{world,
                            {OrbAnalyticsConfig{"farmshop", "sku"}, [this](const PaxOptions& o) {
                                 // Runs when the ORB service makes its SDK, so the attribution
                                 // tests get real user ids backed by the event store.
                                 return std::make_unique<LocalPaxSdk>(events, o);
                             }}};
    RecordingSdk* sdk = nullptr;
};

TEST_F(AppsFlyerServiceTest, AFirstRunStartsWithTheOrbServiceAndSendsItsEventsOnConversion) {
    auto service = Make();
    int initialized = 0;
    service->Initialized.Subscribe([&] { ++initialized; });
    // The store has no installation mark yet, which is what makes this a first run and lets the
    // service go on without a consent answer.
    service->Initialize(std::nullopt);  // no answer yet, but an installation's first run
    EXPECT_EQ(sdk->starts, 0) << "waits for the ORB service";
    // The ORB service is the last thing waited for. Its start sets off the whole sequence within
    // this call: the ORB user's id goes to the SDK as the customer id, the key is read from the
    // file, and the SDK starts.
    orb.Initialize(true);
    ASSERT_EQ(sdk->starts, 1);
    EXPECT_EQ(sdk->customerUserId, orb.UserId());
    EXPECT_EQ(sdk->key, "key-1");
    EXPECT_TRUE(sdk->tcf);
    // CachedUserId is the SDK's own id, not the ORB user's id that was passed to the SDK.
    EXPECT_EQ(service->CachedUserId(), "1700000000000-42");
    // A started SDK is not enough: the service becomes ready only when conversion data arrives.
    EXPECT_FALSE(service->IsReadyToSendEvents());

    sdk->Deliver(R"({"af_status": "Organic"})");
    EXPECT_TRUE(service->IsInitialized());
    EXPECT_TRUE(service->IsReadyToSendEvents());
    EXPECT_EQ(initialized, 1);
    // The installation goes out ahead of the launch, and both only after the conversion data. On
    // later runs the installation is left out.
    EXPECT_EQ(sdk->sent, (std::vector<std::string>{"installation", "app_launch"}));
    sdk->Deliver(R"({"af_status": "Organic"})");  // later data: the handler has gone
    EXPECT_EQ(sdk->sent.size(), 2u);

    AnalyticsParameters parameters{{"st1", std::string("launch")}};
    service->SendEvent("launch", parameters);
    EXPECT_EQ(sdk->sent.back(), "launch");
}

TEST_F(AppsFlyerServiceTest, ALaterRunWaitsForTheConsentOrTheFlowsEnd) {
    // The mark of an installation already reported makes this a later run, which may not start
    // without an answer.
    store.SetInt(AppsFlyerService::InstallationEventKey, 1);
    // With the ORB service running beforehand, the consent is the only thing left to wait for, so
    // a start count of 0 or 1 depends on that alone.
    orb.Initialize(true);
    // The lambdas capture nothing and so convert to plain function pointers. The first passes
    // false on purpose: even a refusal counts as an answer for the start.
    const std::pair<const char*, void (*)(AppsFlyerService&)> answers[] = {
        {"consent changed", [](AppsFlyerService& s) { s.OnConsentChanged(false); }},
        {"flow ended", [](AppsFlyerService& s) { s.OnConsentFlowEnd(); }},
    };
    for (const auto& [name, answer] : answers) {
        // A new service and SDK for each answer, so the start count begins at 0 again. The store
        // is shared and keeps its installation mark, so both cases are later runs.
        auto service = Make();
        service->Initialize(std::nullopt);
        EXPECT_EQ(sdk->starts, 0) << name;
        answer(*service);
        EXPECT_EQ(sdk->starts, 1) << name << ": either answer lets the SDK start";
        // Conversion data without an af_status is still enough to make the service send its launch
        // event.
        sdk->Deliver("{}");
        EXPECT_EQ(sdk->sent, std::vector<std::string>{"app_launch"}) << name;
    }
}

TEST_F(AppsFlyerServiceTest, WithoutItsConfigurationTheSdkIsNotStartedThisRun) {
    engine::LogCapture log;
    orb.Initialize(true);
    auto service = Make(false);
    // The ORB service is up and the consent is given, so the configuration is the only thing
    // missing. The end of the flow below would be a second chance to start.
    service->Initialize(true);
    service->OnConsentFlowEnd();
    EXPECT_EQ(sdk->starts, 0);
    EXPECT_FALSE(service->IsInitialized());
    EXPECT_TRUE(engine::Mentions(log, engine::LogLevel::Error, "AppsFlyerConfig is not set!"));
    // The lines are counted, not just searched for, because a second attempt would log the same
    // text again.
    EXPECT_EQ(std::ranges::count_if(log.Lines(),
                                    [](const engine::LogLine& line) {
                                        return line.text == "AppsFlyerConfig is not set!";
                                    }),
              1)
        << "no second attempt";
}

TEST(AppsFlyerTrackerCallbacks, ReadsTheInstallTypeFromTheConversionData) {
    // Upper and lower case make no difference for "organic". A status that is unknown, empty or
    // absent, and text that is not JSON, all give NotSpecified rather than an error.
    const std::pair<const char*, InstallType> cases[] = {
        {R"({"af_status": "Organic"})", InstallType::Organic},
        {R"({"af_status": "organic"})", InstallType::Organic},
        {R"({"af_status": "Non-organic"})", InstallType::NonOrganic},
        {R"({"af_status": "paid"})", InstallType::NotSpecified},
        {R"({"af_status": ""})", InstallType::NotSpecified},
        {R"({"other": 1})", InstallType::NotSpecified},
        {"not json", InstallType::NotSpecified},
    };
    for (const auto& [json, expected] : cases) {
        // The callbacks belong to their world, so a new world for each case keeps the install type
        // of the case before from showing through.
        engine::World world;
        AppsFlyerTrackerCallbacks& callbacks = AppsFlyerTrackerCallbacks::Instance(world);
        EXPECT_EQ(&AppsFlyerTrackerCallbacks::Instance(world), &callbacks);
        std::string raised;
        callbacks.ConversionDataSuccess.Subscribe([&](const std::string& data) { raised = data; });
        // The raw text is stored and raised unchanged even when it can't be parsed; only the
        // install type depends on its content.
        callbacks.OnConversionDataSuccess(json);
        EXPECT_EQ(callbacks.GetInstallType(), expected) << json;
        EXPECT_EQ(callbacks.ConversionData(), json);
        EXPECT_EQ(raised, json);
    }
}

TEST(LocalAttributionSdk, KeepsAStableDeviceIdItsOwnEventsAndAnOrganicInstall) {
    engine::TempFolder folder;
    const auto file = folder / "analytics.sqlite";
    engine::World world;
    AppsFlyerTrackerCallbacks& callbacks = AppsFlyerTrackerCallbacks::Instance(world);
    std::vector<std::string> conversions;
    callbacks.ConversionDataSuccess.Subscribe(
        [&](const std::string& data) { conversions.push_back(data); });
    std::string firstId;
    // Each pass stands for one run of the program over the same file. The store closes at the end
    // of the pass, so what the second run knows comes from the file; the callbacks live outside
    // and collect from both.
    for (int run = 0; run < 2; ++run) {
        engine::EventStore store(file);
        LocalAttributionSdk sdk(store);
        if (run == 0) {
            firstId = sdk.GetAppsFlyerId();
            sdk.StartSDK();  // not initialised: nothing
            EXPECT_TRUE(conversions.empty());
        }
        // In the first pass this shows that asking twice gives the same id, in the second that the
        // id was kept in the file.
        EXPECT_EQ(sdk.GetAppsFlyerId(), firstId);
        sdk.SetCustomerUserId("user-7");
        sdk.InitSDK("key", std::nullopt, callbacks);
        sdk.StartSDK();
        sdk.SendEvent("app_launch", {});
    }
    EXPECT_EQ(firstId.find('-'), 13u);
    // One conversion for each run: the early StartSDK before InitSDK gave none. The first launch
    // is told apart by what the file holds, so only the first run says true.
    ASSERT_EQ(conversions.size(), 2u);
    EXPECT_NE(conversions[0].find(R"("is_first_launch":true)"), std::string::npos);
    EXPECT_NE(conversions[1].find(R"("is_first_launch":false)"), std::string::npos);
    EXPECT_EQ(callbacks.GetInstallType(), InstallType::Organic);
    const auto stored = engine::EventStore::ReadAll(file);
    // Only the two SendEvent calls are stored; starting the SDK and delivering the conversion data
    // add no events of their own.
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_EQ(stored[0].source, LocalAttributionSdk::Source);
    EXPECT_EQ(stored[0].userId, "user-7");
}

}  // namespace
}  // namespace farmshop
