#pragma once
// A started game session with a player and a sound board, for the payment tests: the world runs
// at 60 frames per second and the balance pays a fresh price in 2 seconds after 0.5 seconds of
// standing on the spot.
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/World.h"
#include "engine/storage/PreferenceStore.h"
#include "game/economy/Balance.h"
#include "game/session/MapElement.h"
#include "game/world/Player.h"
#include "services/core/AudioController.h"
#include "tests/game/support/TestSession.h"

namespace farmshop::testing {

class SiphonTestSession {
public:
    static constexpr float Frame = 1.0f / 60.0f;

    SiphonTestSession() {
        balance->CashSiphonDelay = 0.5f;
        balance->SiphonDuration = 2.0f;
        balance->LevelUpXPRequiered = {1000};
        engine::GameObject& playerObject = world.CreateGameObject("Player");
        engine::Transform& anchor =
            world.CreateGameObject("CashAnchor", &playerObject.GetTransform()).GetTransform();
        player = &playerObject.AddComponent<Player>();
        Player::Settings playerSettings;
        playerSettings.balance = balance;
        playerSettings.cashReceiveAnchor = anchor;
        player->Configure(std::move(playerSettings));
        audio = &world.CreateGameObject("Audio").AddComponent<AudioController>(store);

        session = &world.CreateGameObject("Session").AddComponent<TestSession>(
            TestSession::Settings{.player = player, .balance = balance, .audioController = audio});
    }

    static MapElement::Settings Element(std::string id) {
        MapElement::Settings settings;
        settings.id = std::move(id);
        return settings;
    }

    // The session's start runs in the first frame, after the scene is set up.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            world.Tick(Frame);
        }
    }
    void Seconds(float seconds) { Frames(static_cast<int>(seconds / Frame + 0.5f)); }

    PlayerStats& Stats() const { return player->Stats(); }
    int Played(std::string_view id) const {
        auto found = audio->SoundsPlayed().find(id);
        return found == audio->SoundsPlayed().end() ? 0 : found->second;
    }

    engine::World world;
    engine::PreferenceStore store = engine::PreferenceStore::InMemory();
    std::shared_ptr<Balance> balance = std::make_shared<Balance>();
    Player* player = nullptr;
    AudioController* audio = nullptr;
    TestSession* session = nullptr;
};

}  // namespace farmshop::testing
