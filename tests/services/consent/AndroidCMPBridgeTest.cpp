/*
 * Runs the consent service over the Android bridge and checks that answers given on another thread
 * wait for the main thread. Building the service sets the native side up and asks it for a
 * refresh, whose callback the fake keeps. A test then invokes kept callbacks from a second thread,
 * sees that nothing has changed, and runs one frame to let the answers through. What the service
 * raises in that frame is written down in order.
 */
#include "services/consent/AndroidCMPBridge.h"

#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/storage/PreferenceStore.h"
#include "services/consent/CMPService.h"
#include "tests/services/core/SchedulingFixture.h"

namespace farmshop {
namespace {

// The Java class as the test plays it: each call's callback is kept for the test to invoke.
class FakeNative : public ICMPNative {
public:
    void Setup(int debugGeography, const std::string& testDeviceId) override {
        geography = debugGeography;
        deviceId = testDeviceId;
    }
    // Only the latest callback of each kind is kept. Its string argument is the error, and an
    // empty one means success.
    void RequestConsentInfoUpdate(NativeEvent callback) override { update = std::move(callback); }
    void ShowConsentForm(NativeEvent callback) override { form = std::move(callback); }
    void ShowPrivacyOptionsForm(NativeEvent callback) override { options = std::move(callback); }
    int GetConsentStatus() const override { return status; }
    bool IsConsentFormAvailable() const override { return true; }
    void ResetConsent() override {}

    int geography = -1;
    std::string deviceId;
    int status = static_cast<int>(CMPConsentStatus::Required);
    NativeEvent update;
    NativeEvent form;
    NativeEvent options;
};

// Invokes the callbacks from a thread of the platform's and waits for it.
void FromPlatformThread(const std::vector<std::pair<ICMPNative::NativeEvent, std::string>>& calls) {
    std::thread platform([&calls] {
        for (const auto& [callback, error] : calls) {
            callback(error);
        }
    });
    // Joining makes sure that every callback has returned before the test looks at the results, so
    // the checks that nothing has happened yet don't race with the thread. It also keeps the
    // captured reference to calls valid for as long as the thread runs.
    platform.join();
}

class AndroidCMPBridgeTest : public SchedulingFixture {
protected:
    AndroidCMPBridgeTest() {
        // Has to be stored before the service is built, because the geography goes down to the
        // platform during construction. The value 1 selects EEA.
        store.SetInt(CMPService::CMPTestModeKey, 1);
        service = std::make_unique<CMPService>(
            CMPService::Settings{.store = store,
                                 .bridge = std::make_unique<AndroidCMPBridge>(native),
                                 .testDeviceId = "a1b2c3"});
        // Subscribing after construction misses nothing here: the refresh is answered only when a
        // test invokes the callback and runs a frame.
        service->Initialized.Subscribe([this] { Note("initialized"); });
        service->ConsentChange.Subscribe([this] { Note("change"); });
        service->ConsentHidden.Subscribe([this](IConsentService&) { Note("hidden"); });
        service->ConsentOptionsFormHidden.Subscribe([this] { Note("options hidden"); });
    }
    // What the service raised, with the errors logged before it.
    void Note(const std::string& what) {
        // The number is the running total for the test, not the errors since the last note. "2
        // options hidden" after "1 hidden" therefore means that one more error was logged between
        // the two.
        raised.push_back(std::to_string(log.Count(engine::LogLevel::Error)) + " " + what);
    }

    // Members are destroyed in reverse order, so the log, the native side and the store outlive
    // the service that was built on them.
    engine::LogCapture log;
    FakeNative native;
    engine::PreferenceStore store = engine::PreferenceStore::InMemory();
    std::unique_ptr<CMPService> service;
    std::vector<std::string> raised;
};

TEST_F(AndroidCMPBridgeTest, SetsThePlatformUpWithTheDebugGeographyAndTheUpperCaseDeviceId) {
    EXPECT_EQ(native.geography, static_cast<int>(CMPDebugGeography::EEA));
    EXPECT_EQ(native.deviceId, "A1B2C3");
    EXPECT_FALSE(service->IsInitialized()) << "until the platform's refresh answers";
}

TEST_F(AndroidCMPBridgeTest, AnswersFromAnotherThreadTakeEffectOnlyInTheMainThreadsDrainInOrder) {
    ASSERT_TRUE(native.update);
    FromPlatformThread({{native.update, "no network"}});
    EXPECT_FALSE(service->IsInitialized());
    EXPECT_TRUE(raised.empty());
    // Even the error message waits for the drain; the platform's thread only hands the answer
    // over.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
    Frames(1);
    EXPECT_EQ(raised, (std::vector<std::string>{"1 initialized"}))
        << "a failed refresh still ends the start-up";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "CMP error: no network"));
    // The failed refresh doesn't hide the question, as the platform's status is still Required.
    ASSERT_TRUE(service->HasConsentToShow());

    raised.clear();
    service->ShowConsent();
    service->ShowConsentOptionsForm();
    native.status = static_cast<int>(CMPConsentStatus::Obtained);
    // Both answers are queued before a single frame runs. The form's events must come out before
    // those of the options form, and the second error must be logged between them and not up
    // front.
    FromPlatformThread({{native.form, ""}, {native.options, "closed by the system"}});
    EXPECT_TRUE(raised.empty());
    EXPECT_FALSE(store.HasKey(CMPService::CMPLastStatusKey));
    Frames(1);
    EXPECT_EQ(raised, (std::vector<std::string>{"1 change", "1 hidden", "2 options hidden"}));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "CMP error: closed by the system"));
    EXPECT_TRUE(store.HasKey(CMPService::CMPLastStatusKey));
}

TEST_F(AndroidCMPBridgeTest, AFormThatClosesWithAnErrorStoresNothingAndLeavesNothingToShow) {
    FromPlatformThread({{native.update, ""}});
    Frames(1);
    raised.clear();
    service->ShowConsent();
    FromPlatformThread({{native.form, "form unavailable"}});
    Frames(1);
    // The 1 is the form's own error, since the refresh succeeded. There is no "change" entry
    // because no answer was obtained.
    EXPECT_EQ(raised, (std::vector<std::string>{"1 hidden"}));
    EXPECT_FALSE(store.HasKey(CMPService::CMPLastStatusKey));
    // The platform still says Required, yet the failed form isn't offered again by this service.
    EXPECT_FALSE(service->HasConsentToShow());
}

}  // namespace
}  // namespace farmshop
