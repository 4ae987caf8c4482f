#pragma once
// The farm as the game boots it (BootedGame, a first start in a fresh data folder), one frame
// in, so the session has started; for the bot's tests. The bot is not attached.
#include <gtest/gtest.h>

#include "app/BootedGame.h"
#include "app/LaunchOptions.h"
#include "engine/core/World.h"
#include "game/scene/GameController.h"
#include "game/world/Player.h"
#include "tests/support/TempFolder.h"

namespace farmshop {

class BootedFarm : public testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    BootedFarm() : game(Options(folder)) { Frames(1); }

    static LaunchOptions Options(const engine::TempFolder& folder) {
        LaunchOptions options;
        options.dataDir = folder / "data";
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
