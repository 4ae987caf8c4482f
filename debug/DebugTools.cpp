#include "debug/DebugTools.h"

#include "debug/CircleGestureDetector.h"
#include "debug/PerformanceOverlayInitializer.h"
#include "debug/SafeAreaBorderSpawner.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "game/scene/GameSceneLifetimeScope.h"

namespace farmshop {
namespace {

PerformanceOverlayInitializer& OverlayInitializer(engine::World& world) {
    if (auto* kept = world.FindFirstObjectByType<PerformanceOverlayInitializer>(true)) {
        return *kept;
    }
    return world.CreateGameObject("PerformanceOverlayInitializer")
        .AddComponent<PerformanceOverlayInitializer>();
}

}  // namespace

void AddDebugTools(engine::World& world) {
    const engine::Ref<PerformanceOverlayInitializer> overlay = OverlayInitializer(world);
    engine::GameObject& tools = world.CreateGameObject("DebugTools");
    tools.AddComponent<CircleGestureDetector>().CircleGestureDetected.Subscribe([overlay] {
        if (PerformanceOverlayInitializer* initializer = overlay.Get()) {
            initializer->ToggleOverlay();
        }
    });
    tools.AddComponent<SafeAreaBorderSpawner>();
    if (auto* scope = world.FindFirstObjectByType<GameSceneLifetimeScope>()) {
        scope->Scope().InjectGameObject(tools);
    }
}

}  // namespace farmshop
