/*
 * Sets up developer tools in two groups. The scene group is created on every call and wires a
 * circle gesture to the performance overlay. The console group and the overlay's initializer are
 * looked up in the world first and created only when the search finds none.
 */
#include "debug/DebugTools.h"

#include "debug/CircleGestureDetector.h"
#include "debug/CommandTerminal.h"
#include "debug/PCTerminalConsole.h"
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

// The kept one, or a new one injected from the scope.
template <class Terminal>
void AddTerminal(engine::World& world, engine::LifetimeScope& rootScope, const char* name) {
    if (world.FindFirstObjectByType<Terminal>(true) != nullptr) {
        return;
    }
    engine::GameObject& object = world.CreateGameObject(name);
    // Added before the injection, since the scope can only inject a component the object already
    // carries.
    object.AddComponent<Terminal>();
    rootScope.InjectGameObject(object);
}

}  // namespace

void AddDebugTools(engine::World& world) {
    const engine::Ref<PerformanceOverlayInitializer> overlay = OverlayInitializer(world);
    engine::GameObject& tools = world.CreateGameObject("DebugTools");
    // The handler keeps the handle and asks it at each gesture, so a gesture after the initializer
    // has gone does nothing.
    tools.AddComponent<CircleGestureDetector>().CircleGestureDetected.Subscribe([overlay] {
        if (PerformanceOverlayInitializer* initializer = overlay.Get()) {
            initializer->ToggleOverlay();
        }
    });
    tools.AddComponent<SafeAreaBorderSpawner>();
    // Injection is what makes the border spawner register its command. Without a game scene scope
    // the gesture still works, but that command is missing.
    if (auto* scope = world.FindFirstObjectByType<GameSceneLifetimeScope>()) {
        scope->Scope().InjectGameObject(tools);
    }
}

void AddConsoles(engine::World& world, engine::LifetimeScope& rootScope) {
    AddTerminal<PCTerminalConsole>(world, rootScope, "PCTerminalConsole");
    AddTerminal<CommandTerminal>(world, rootScope, "CommandTerminal");
}

}  // namespace farmshop
