#pragma once
// The developer tools of a debug configuration, put into the game scene just built: the circle
// gesture and F3 toggle the performance overlay, and the safe-area border spawner registers its
// console command with the scene's scope.
//
//   AddDebugTools(world);   // once the game scene is built; the root's tools spawner does it
//
// Only a debug configuration calls it, so the shipped game has no way to them. The overlay's
// initializer lives across scene loads and is made once; the scene's tools come with every game
// scene.
#include "engine/core/LifetimeScope.h"
#include "engine/core/World.h"

namespace farmshop {

void AddDebugTools(engine::World& world);

// The command terminals of a window run in a debug configuration, made once and kept across
// scene loads: the desktop's backquote console (PCTerminalConsole) and the phone's terminal
// (CommandTerminal, which owns Help), both injected from the root scope.
//
//   if (options.debug && !options.headless) { AddConsoles(world, root.Scope()); }
//
// Traps: a headless run's console is HeadlessConsole, which owns Help there; adding both would
// register Help twice.
void AddConsoles(engine::World& world, engine::LifetimeScope& rootScope);

}  // namespace farmshop
