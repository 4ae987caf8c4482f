/*
 * Subscribes to the world's scene loads when debug tools are wanted, and adds the tools whenever
 * the loaded scene is the game's.
 */
#include "app/ToolsSpawner.h"

#include "debug/DebugTools.h"
#include "engine/core/World.h"
#include "game/scene/GameScene.h"

namespace farmshop {

ToolsSpawner::~ToolsSpawner() {
    // Zero means Initialize never subscribed. The handler captures this, so it must not outlive
    // the spawner.
    if (_sceneLoaded != 0) {
        _settings.world.SceneLoadedEvent.Unsubscribe(_sceneLoaded);
    }
}

void ToolsSpawner::Initialize() {
    if (_settings.debugTools) {
        _sceneLoaded = _settings.world.SceneLoadedEvent.Subscribe(
            [this](engine::Scene& scene) { OnSceneLoaded(scene); });
    }
}

void ToolsSpawner::OnSceneLoaded(engine::Scene& scene) {
    if (scene.Name() == GameScene::Name) {
        AddDebugTools(_settings.world);
    }
}

}  // namespace farmshop
