#pragma once
// The real farm scene as GameScene builds it from the shipped designer data, over a store that
// outlives each session, so a test restarts it the way a player does.
//
//   class MyTest : public FarmSceneTest {};
//   TEST_F(MyTest, ...) { StartSession(); Tap(button); Frames(60); EndSession(); }
//
// Suites that need more of data/ (the tutorial, the links) load it in their own
// SetUpTestSuite after this one's, and pass it to StartSession in the context.
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "app/GameFolders.h"
#include "engine/core/World.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/economy/EconomyData.h"
#include "game/economy/PlayerStats.h"
#include "game/scene/GameController.h"
#include "game/scene/GameScene.h"
#include "game/world/MapLayout.h"
#include "game/world/Player.h"

namespace farmshop {

class FarmSceneTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    static void SetUpTestSuite() {
        const auto root = DataRoot();
        economy = std::make_shared<EconomyData>(EconomyData::Load(root));
        layout = std::make_shared<MapLayout>(MapLayout::Load(root, "farm", *economy));
    }
    static void TearDownTestSuite() {
        layout.reset();
        economy.reset();
    }
    static std::filesystem::path DataRoot() {
        return engine::ResolveDataRoot(GameFolders(), std::nullopt);
    }

    // The scene of `extra` with the shipped economy and map and this test's store, one frame in.
    GameController& StartSession(GameSceneContext extra = {}) {
        world = std::make_unique<engine::World>();
        extra.economy = economy;
        extra.layout = layout;
        extra.store = &store;
        GameScene::Register(*world, std::move(extra));
        BeforeLoad(*world);
        world->LoadScene(GameScene::Name);
        Frames(1);
        return Session();
    }
    // What a suite sets up in the world before the scene is built (modules the objects look up
    // when they start).
    virtual void BeforeLoad(engine::World& /*world*/) {}
    // Quits as the game does, which saves.
    void EndSession() {
        world->NotifyQuit();
        world.reset();
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            world->Tick(kFrame);
        }
    }
    // A tap at the middle of the widget through the UI's raycast, then `settle` frames; what took
    // the click, or null.
    engine::GameObject* Tap(const engine::Component& widget, int settle = 1) {
        const auto& rect = *widget.GetGameObject().GetComponent<engine::RectTransform>();
        engine::GameObject* clicked =
            world->Module<engine::EventSystem>().Click(rect.ScreenRect().Center());
        Frames(settle);
        return clicked;
    }
    GameController& Session() { return *GameController::TryInstance(); }
    PlayerStats& Stats() { return Session().GetPlayer()->Stats(); }

    static inline std::shared_ptr<EconomyData> economy;
    static inline std::shared_ptr<MapLayout> layout;
    engine::PreferenceStore store = engine::PreferenceStore::InMemory();
    std::unique_ptr<engine::World> world;
};

}  // namespace farmshop
