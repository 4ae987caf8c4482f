#pragma once
// Window options for tests that need OpenGL: a small hidden window on the display when there is
// one (DISPLAY or WAYLAND_DISPLAY, e.g. under xvfb-run), SDL's offscreen driver otherwise.
// Tests skip when neither gives them a context, so the plain test run passes on any machine.
#include <cstdlib>

#include "engine/platform/WindowOptions.h"

namespace engine {

inline bool HasDisplay() {
    return std::getenv("DISPLAY") != nullptr || std::getenv("WAYLAND_DISPLAY") != nullptr;
}

inline WindowOptions TestWindowOptions() {
    WindowOptions options;
    options.title = "Render test";
    options.width = 320;
    options.height = 240;
    options.hidden = true;
    options.vsync = false;
    options.offscreen = !HasDisplay();
    return options;
}

// Whether a failure to open means this machine cannot do it, rather than a fault of ours.
inline bool MachineLacksOpenGl(const WindowError& error) {
    return error.status == WindowStatus::NoDisplay ||
           error.status == WindowStatus::OpenGLUnsupported;
}

}  // namespace engine
