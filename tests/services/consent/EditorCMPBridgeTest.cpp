/*
 * Checks the desktop consent platform, which keeps its status in the preference store and shows
 * its form as an object in the game world. The first test looks at it through the consent service,
 * the others call the bridge directly. Showing the form creates an object from a template; the
 * test finds that object by its handler and closes or dismisses it, and the bridge passes the
 * outcome to the callback.
 */
#include "services/consent/EditorCMPBridge.h"

#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/storage/PreferenceStore.h"
#include "services/consent/CMPService.h"
#include "services/consent/EditorCMPFormHandler.h"
#include "tests/services/core/SchedulingFixture.h"

namespace farmshop {
namespace {

using Status = CMPConsentStatus;

// A working template: the created object carries the handler that the bridge needs in order to get
// an answer.
engine::Prefab Form() {
    return engine::Prefab(
        "CMPPrefab", [](engine::GameObject& root) { root.AddComponent<EditorCMPFormHandler>(); });
}

class EditorCMPBridgeTest : public SchedulingFixture {
protected:
    // All bridges of a test share the fixture's store and world, so a status or a form left by one
    // is there for the next unless it is cleared.
    EditorCMPBridge::Settings Bridge(engine::Prefab form = Form()) {
        return {.store = store, .world = world, .form = std::move(form)};
    }
    EditorCMPFormHandler* Shown() const {
        return world.FindFirstObjectByType<EditorCMPFormHandler>();
    }

    engine::PreferenceStore store = engine::PreferenceStore::InMemory();
};

TEST_F(EditorCMPBridgeTest, TheStoredStatusOrElseTheGeographyDecidesWhatTheServiceAsks) {
    struct Case {
        std::optional<int> stored;
        CMPDebugGeography geography;
        bool toShow;
        bool formAvailable;
    };
    // A stored status wins over the geography: 2 still asks under NotEEA, where an empty store
    // wouldn't. Without a stored status only NotEEA asks nothing.
    const Case cases[] = {
        {1, CMPDebugGeography::Disabled, false, true},   // obtained
        {2, CMPDebugGeography::NotEEA, true, true},      // required, whatever the geography
        {9, CMPDebugGeography::Disabled, false, false},  // unknown
        {std::nullopt, CMPDebugGeography::Disabled, true, true},
        {std::nullopt, CMPDebugGeography::EEA, true, true},
        {std::nullopt, CMPDebugGeography::NotEEA, false, false},  // not required
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.stored.value_or(-1) << " " << static_cast<int>(c.geography));
        store.DeleteAll();
        if (c.stored) {
            store.SetInt(EditorCMPBridge::CMPEditorStatusKey, *c.stored);
        }
        // Disabled has no value of its own in the store; it is expressed by leaving the key out.
        // The service reads the key and hands the geography on to the bridge.
        if (c.geography != CMPDebugGeography::Disabled) {
            store.SetInt(CMPService::CMPTestModeKey, c.geography == CMPDebugGeography::EEA ? 1 : 2);
        }
        CMPService cmp({.store = store, .bridge = std::make_unique<EditorCMPBridge>(Bridge())});
        EXPECT_TRUE(cmp.IsInitialized()) << "the desktop platform reports at once";
        EXPECT_EQ(cmp.HasConsentToShow(), c.toShow);
        EXPECT_EQ(cmp.IsConsentFormAvailable(), c.formAvailable);
    }
}

TEST_F(EditorCMPBridgeTest, ClosingTheFormObtainsConsentAndDismissingItFails) {
    struct Case {
        const char* name;
        bool close;
        Status status;
        bool stored;
    };
    for (const Case& c : {Case{"close", true, Status::Obtained, true},
                          Case{"dismiss", false, Status::Required, false}}) {
        SCOPED_TRACE(c.name);
        store.DeleteAll();
        EditorCMPBridge bridge(Bridge());
        bridge.Initialize({});
        std::vector<bool> responses;
        bridge.ShowConsent([&responses](bool success) { responses.push_back(success); });
        EditorCMPFormHandler* form = Shown();
        ASSERT_NE(form, nullptr);
        // Showing the form must not answer by itself; the callback waits for the player.
        EXPECT_TRUE(responses.empty());
        c.close ? form->Close() : form->Dismiss();
        form->Close();  // a second tap before the form has gone
        // The form answers once, and the first action counts. In the dismiss case the later Close
        // must not turn the refusal into consent, so the status stays Required and nothing is
        // stored.
        EXPECT_EQ(responses, std::vector<bool>{c.close});
        EXPECT_EQ(bridge.GetConsentStatus(), c.status);
        EXPECT_EQ(store.HasKey(EditorCMPBridge::CMPEditorStatusKey), c.stored);
        // The closed form leaves the world only with this tick. Without it the next case could
        // find the old form instead of its own.
        world.Tick(kFrame);
        EXPECT_EQ(Shown(), nullptr);
    }
}

TEST_F(EditorCMPBridgeTest, AMissingOrWrongTemplateFailsTheFormWithAnError) {
    // The first template is empty, the second creates an object without the handler.
    const engine::Prefab templates[] = {{},
                                        engine::Prefab("CMPPrefab", [](engine::GameObject&) {})};
    for (const engine::Prefab& form : templates) {
        engine::LogCapture log;
        EditorCMPBridge bridge(Bridge(form));
        std::vector<bool> responses;
        bridge.ShowConsent([&responses](bool success) { responses.push_back(success); });
        // The failure is reported before ShowConsent returns, so a caller that waits for the
        // callback isn't left hanging.
        EXPECT_EQ(responses, std::vector<bool>{false});
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
    }
}

}  // namespace
}  // namespace farmshop
