#pragma once
// Plays the world in a window: the 3D scene, the screen's widgets on top, sounds through the
// sound card. Opens the window, makes the 3D and UI devices over its OpenGL context and hands
// all three to the engine's frame loop. Returns the exit status, or nothing when no display can
// be opened (the caller then runs without a window). A display without OpenGL 3.3 is reported
// and gives status 2.
#include <filesystem>
#include <optional>

#include "engine/platform/FrontEnd.h"
#include "engine/platform/WindowOptions.h"

namespace engine {
class World;
}

namespace farmshop {

std::optional<int> RunWindowed(engine::World& world, const engine::WindowOptions& window,
                               const engine::FrontEndOptions& run,
                               const std::filesystem::path& dataRoot);

}  // namespace farmshop
