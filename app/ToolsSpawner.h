#pragma once
// Makes the developer tools in a debug configuration: each game scene, once built, gets the circle
// gesture, the performance overlay's toggles and the safe-area border (debug/DebugTools.h). The
// shipped configuration spawns none.
//
//   ToolsSpawner spawner(scope, {.world = world, .debugTools = options.debug});
//   spawner.Initialize();    // an entry point of the root
#include "engine/core/Event.h"

namespace engine {
class LifetimeScope;
class Scene;
class World;
}  // namespace engine

namespace farmshop {

class ToolsSpawner {
public:
    struct Settings {
        engine::World& world;
        bool debugTools = false;
    };

    ToolsSpawner(engine::LifetimeScope& objectResolver, Settings settings)
        : _objectResolver(objectResolver), _settings(settings) {}
    ~ToolsSpawner();
    ToolsSpawner(const ToolsSpawner&) = delete;
    ToolsSpawner& operator=(const ToolsSpawner&) = delete;

    void Initialize();

private:
    void OnSceneLoaded(engine::Scene& scene);

    [[maybe_unused]] engine::LifetimeScope& _objectResolver;
    Settings _settings;
    engine::SubscriptionId _sceneLoaded = 0;
};

}  // namespace farmshop
