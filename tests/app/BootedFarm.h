#pragma once
// The farm as the game boots it (BootedGame, a first start in a fresh data folder), through the
// loading scene and one frame into the session; for the bot's tests. The bot is not attached.
#include <gtest/gtest.h>

#include "app/BootedGame.h"
#include "app/LaunchOptions.h"
#include "engine/core/World.h"
#include "game/scene/GameController.h"
#include "game/world/Player.h"
#include "tests/support/TempFolder.h"

namespace farmshop {

inline bool IsPlaying() {
    const GameController* session = GameController::TryInstance();
    return session != nullptr && session->Initialized();
}

// Ticks a booted game through its loading scene until the session has started.
inline void UntilPlaying(engine::World& world) {
    for (int frame = 0; frame < 60 && !IsPlaying(); ++frame) {
        world.Tick(1.0f / 60.0f);
    }
    ASSERT_TRUE(IsPlaying()) << "the loading scene never handed over to the game";
}

class BootedFarm : public testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    BootedFarm() : game(Options(folder)) {
        UntilPlaying(game.GetWorld());
        Frames(1);
    }

    static LaunchOptions Options(const engine::TempFolder& folder) {
        LaunchOptions options;
        options.dataDir = folder / "data";
        options.consent = ConsentAnswer::Accept;
        return options;
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            world.Tick(kFrame);
        }
    }
    GameController& Session() { return *GameController::TryInstance(); }
    Player& GetPlayer() { return *Session().GetPlayer(); }

    engine::TempFolder folder;
    BootedGame game;
    engine::World& world = game.GetWorld();
};

}  // namespace farmshop
