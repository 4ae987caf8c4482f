#pragma once
// Window options for tests that need OpenGL: a small hidden window on the display when there is
// one (DISPLAY or WAYLAND_DISPLAY, e.g. under xvfb-run), SDL's offscreen driver otherwise.
// Tests skip when neither gives them a context, so the plain test run passes on any machine.
// TestWindow composes window and devices the way the game's windowed runner does.
#include <cstdlib>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/platform/FrontEnd.h"
#include "engine/platform/Window.h"
#include "engine/platform/WindowOptions.h"
#include "engine/render/GlRenderDevice.h"
#include "engine/render/UiGlRenderDevice.h"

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

// The window first, so it outlives the GL objects the devices keep in its context.
struct TestWindow {
    std::unique_ptr<Window> window;
    std::unique_ptr<GlRenderDevice> scene;
    std::unique_ptr<UiGlRenderDevice> ui;

    // False where this machine has no OpenGL to offer (the reason in `error`); a window whose
    // devices cannot be made fails the test.
    bool Open(const WindowOptions& options, WindowError& error) {
        window = Window::Open(options, error);
        if (!window) {
            EXPECT_TRUE(MachineLacksOpenGl(error)) << error.message;
            return false;
        }
        std::string problem;
        scene = GlRenderDevice::Create(window->Dialect(), problem);
        EXPECT_NE(scene, nullptr) << problem;
        ui = UiGlRenderDevice::Create(window->Dialect(), problem);
        EXPECT_NE(ui, nullptr) << problem;
        return scene && ui;
    }

    FrontEndDevices Devices() const { return {scene.get(), ui.get()}; }
};

}  // namespace engine
