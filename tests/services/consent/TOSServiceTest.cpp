/*
 * Checks the terms service through a consent manager, over a real preference file in a temporary
 * folder. Each Start opens the store, builds a scope that makes the service, and registers that
 * service with the manager. Starting the flow puts up a popup whose Screen gets the service by
 * injection, and the test answers through that pointer as a player would. Two Starts on one
 * folder, one after the other, show that the answer is carried by the store and not by memory.
 */
#include "services/consent/TOSService.h"

#include <memory>
#include <stdexcept>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/LifetimeScope.h"
#include "engine/core/World.h"
#include "engine/storage/PreferenceStore.h"
#include "services/consent/ConsentManager.h"
#include "tests/support/TempFolder.h"

namespace farmshop {
namespace {

// The screen's stand-in: it answers as the real screen's Accept button does, with the service
// the scope injected.
class Screen : public engine::Component, public engine::Injectable {
public:
    void Inject(engine::LifetimeScope& scope) override { tos = scope.TryResolve<TOSService>(); }
    TOSService* tos = nullptr;
};

// One start of the game: the store reopened from the folder, the root's terms service and the
// consent manager it is registered with, alone.
struct Start {
    // The store is opened before the scope is built, because the registration hands it over and
    // the factory passes it on in the settings.
    explicit Start(const engine::TempFolder& folder)
        : store(engine::PreferenceStore::Open(folder / engine::PreferenceStore::FileName)) {
        engine::LifetimeScope::Builder builder;
        builder.RegisterInstance(store);
        builder.Register<TOSService>([this](engine::LifetimeScope& root) {
            return std::make_shared<TOSService>(TOSService::Settings{
                .store = store,
                .scope = root,
                .world = world,
                .popup = engine::Prefab("TOSPopup", [](engine::GameObject& object) {
                    object.AddComponent<Screen>();
                })});
        });
        // The manager can be given the service only once the scope exists, since the service comes
        // from resolving it there.
        scope = builder.Build();
        consent.RegisterConsentService(scope->Resolve<TOSService>());
        consent.FlowEnded.Subscribe([this] { ++flowsEnded; });
        consent.DataConsentChange.Subscribe(
            [this](std::optional<bool> data) { changes.push_back(data); });
    }
    // Gives null when no screen is in the world, which is how the tests tell that nothing is being
    // asked.
    Screen* Shown() { return world.FindFirstObjectByType<Screen>(); }

    engine::World world;
    engine::PreferenceStore store;
    std::unique_ptr<engine::LifetimeScope> scope;  // the service outlives the manager
    ConsentManager consent;
    int flowsEnded = 0;
    std::vector<std::optional<bool>> changes;
};

TEST(TOSService, AFirstStartAsksUntilAcceptedAndASecondStartAsksNothing) {
    engine::TempFolder folder;
    {
        Start first(folder);
        EXPECT_TRUE(first.consent.IsInitialized());
        EXPECT_EQ(first.consent.DataConsent(), false);
        first.consent.StartFlow();
        Screen* screen = first.Shown();
        ASSERT_NE(screen, nullptr);
        ASSERT_NE(screen->tos, nullptr) << "the screen is made through the scope";
        // A frame passes without an answer, so a flow that ended by itself would show up in the
        // count below.
        first.world.Tick(1.0f / 60.0f);
        EXPECT_EQ(first.flowsEnded, 0) << "the flow waits for the answer";

        screen->tos->ConsentConfirmed();
        EXPECT_EQ(first.flowsEnded, 1);
        EXPECT_EQ(first.changes, (std::vector<std::optional<bool>>{true}));
        EXPECT_EQ(first.consent.DataConsent(), true);
        EXPECT_EQ(first.consent.AdsConsent(), true);
        // The popup is looked for only after another frame, so its removal may wait until the end
        // of one.
        first.world.Tick(1.0f / 60.0f);
        EXPECT_EQ(first.Shown(), nullptr);
        EXPECT_EQ(first.store.GetInt(TOSService::TOSStatusKey), 1);
    }
    // The block above has ended, so the first start's store and service are gone before the same
    // folder is opened again.
    Start second(folder);
    second.consent.StartFlow();
    EXPECT_EQ(second.Shown(), nullptr);
    EXPECT_EQ(second.flowsEnded, 1);
    // The stored acceptance is read, not given anew, so no change is announced.
    EXPECT_TRUE(second.changes.empty());
    EXPECT_EQ(second.consent.DataConsent(), true);
}

TEST(TOSService, NeedsTheScreensTemplate) {
    engine::TempFolder folder;
    engine::World world;
    auto store = engine::PreferenceStore::Open(folder / engine::PreferenceStore::FileName);
    std::unique_ptr<engine::LifetimeScope> scope = engine::LifetimeScope::Builder().Build();
    // The store, scope and world are all valid here, which leaves the empty popup as the reason
    // for the exception.
    EXPECT_THROW(TOSService({.store = store, .scope = *scope, .world = world, .popup = {}}),
                 std::invalid_argument);
}

}  // namespace
}  // namespace farmshop
