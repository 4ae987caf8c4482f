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
#include "engine/core/World.h"

namespace farmshop {

void AddDebugTools(engine::World& world);

}  // namespace farmshop
