#include "app/BootedGame.h"

#include <memory>
#include <utility>

#include <fmt/format.h>

#include "app/AutoplayBot.h"
#include "app/GameFolders.h"
#include "app/ShownPopup.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "game/economy/EconomyData.h"
#include "game/scene/GameScene.h"
#include "game/tutorial/TutorialData.h"
#include "game/world/MapLayout.h"
#include "services/core/SoundBank.h"

namespace farmshop {
namespace {

// In the data folder; runs without a window keep their info lines here, off the terminal.
constexpr const char* kLogFileName = "farmshop.log";

engine::DataFolders OpenFolders(const LaunchOptions& options) {
    return engine::ResolveDataFolders(GameFolders(), options.dataDir, options.dataRoot);
}

GameSceneContext LoadGame(const LaunchOptions& options, const engine::DataFolders& folders,
                          engine::PreferenceStore& store) {
    GameSceneContext context;
    context.economy = std::make_shared<EconomyData>(EconomyData::Load(folders.dataRoot));
    auto layout = std::make_shared<MapLayout>(
        MapLayout::Load(folders.dataRoot, options.map, *context.economy));
    if (options.testSave.size() == 2) {
        context.isTesting = true;
        context.testMapSave = options.testSave[0];
        context.testPlayerSave = options.testSave[1];
    } else if (layout->testMapSave && layout->testPlayerSave) {
        context.isTesting = true;
        context.testMapSave = *layout->testMapSave;
        context.testPlayerSave = *layout->testPlayerSave;
    }
    context.tutorial = std::make_shared<TutorialData>(
        TutorialData::Load(folders.dataRoot, *context.economy, *layout));
    context.layout = std::move(layout);
    context.store = &store;
    context.sounds = std::make_shared<SoundBank>(SoundBank::Open(folders.dataRoot));
    context.links = Links::Load(folders.dataRoot);
    // One per map, so playing another map does not bake over this one's.
    context.navMeshCache = folders.persistent / fmt::format("{}.navmesh", options.map);
    return context;
}

}  // namespace

BootedGame::BootedGame(const LaunchOptions& options)
    : _folders(OpenFolders(options)),
      _logFile(options.headless ? std::optional<engine::LogFile>(std::in_place,
                                                                 _folders.persistent / kLogFileName)
                                : std::nullopt),
      _store(
          engine::PreferenceStore::Open(_folders.persistent / engine::PreferenceStore::FileName)) {
    GameSceneContext context = LoadGame(options, _folders, _store);
    engine::Random::Global().Seed(options.seed);
    GameScene::Register(_world, std::move(context));
    _world.LoadScene(GameScene::Name);
    _tally.Watch(_world);
    if (options.popup) {
        ShowPopupAtStart(*options.popup);
    }
    if (options.autoplay) {
        AttachBot();
    }
}

std::optional<std::filesystem::path> BootedGame::LogToFile() {
    const std::filesystem::path path = _folders.persistent / kLogFileName;
    if (!_logFile) {
        _logFile.emplace(path);
    }
    return _logFile->IsOpen() ? std::optional(path) : std::nullopt;
}

void BootedGame::AttachBot() {
    if (!_botAttached) {
        _world.Module<engine::Input>().AddSource<AutoplayBot>(_world);
        _botAttached = true;
    }
}

}  // namespace farmshop
