// Restores the real farm scene from arbitrary save records: the input is the map record's length
// as four little-endian bytes, the map record's bytes, then the player record's bytes, each the
// binary form under a save string's Base64. The economy and the layout are read once from the
// shipped data and the navigation mesh is baked once; each input starts the scene in testing mode
// from its two strings, plays a few frames, saves and quits. Whatever the records hold, the game
// may log, but it must start, play and save a pair that reads back.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "FuzzFolder.h"
#include "app/GameFolders.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/PreferenceStore.h"
#include "game/economy/EconomyData.h"
#include "game/save/Base64.h"
#include "game/save/DataSerializer.h"
#include "game/scene/GameController.h"
#include "game/scene/GameScene.h"
#include "game/scene/SaveSlots.h"
#include "game/world/MapLayout.h"

namespace {

using farmshop::GameSceneContext;

constexpr int kFrames = 3;
constexpr float kFrame = 1.0f / 60.0f;

struct Farm {
    Farm() : store(engine::PreferenceStore::InMemory()) {
        const auto root = engine::ResolveDataRoot(farmshop::GameFolders(), std::nullopt);
        context.economy =
            std::make_shared<farmshop::EconomyData>(farmshop::EconomyData::Load(root));
        context.layout = std::make_shared<farmshop::MapLayout>(
            farmshop::MapLayout::Load(root, "farm", *context.economy));
        context.store = &store;
        context.navMeshCache = folder.Path() / "farm.navmesh";
        context.isTesting = true;
        engine::Log::SetConsoleOutput(false);
    }

    farmshop::FuzzFolder folder;
    engine::PreferenceStore store;
    GameSceneContext context;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Farm farm;
    std::uint32_t mapLength = 0;
    if (size < sizeof mapLength) {
        return 0;
    }
    std::memcpy(&mapLength, data, sizeof mapLength);
    const std::span<const std::uint8_t> records(data + sizeof mapLength, size - sizeof mapLength);
    const std::size_t split = std::min<std::size_t>(mapLength, records.size());

    GameSceneContext context = farm.context;
    context.testMapSave = farmshop::Base64Encode(records.first(split));
    context.testPlayerSave = farmshop::Base64Encode(records.subspan(split));
    auto world = std::make_unique<engine::World>();
    farmshop::GameScene::Register(*world, std::move(context));
    world->LoadScene(farmshop::GameScene::Name);
    for (int i = 0; i < kFrames; ++i) {
        world->Tick(kFrame);
    }
    farmshop::GameController::TryInstance()->SaveData();
    for (std::string_view key : {farmshop::SaveSlots::MapKey, farmshop::SaveSlots::PlayerKey}) {
        farmshop::DataSerializer::Deserialize(farm.store.GetString(key));
    }
    world->NotifyQuit();
    return 0;
}
