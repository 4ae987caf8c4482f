#pragma once
// Window: the SDL window and its OpenGL context — the platform state of the window front end,
// in one place. It draws nothing itself: the caller makes the render devices over its context
// and hands window and devices to the FrontEnd.
//
//   WindowError error;
//   std::unique_ptr<Window> window = Window::Open(options, error);
//   if (!window) { ... error.status, error.message ... }
//   auto scene = GlRenderDevice::Create(window->Dialect(), problem);   // its context is current
//
// It asks for OpenGL 3.3 core (or OpenGL ES 3.0 when options.api says so), double-buffered with
// a depth buffer, a resizable HiDPI-aware window and vsync; Vsync() says whether the display
// granted it (software OpenGL on a virtual display does not). The context stays current on the
// opening thread for the window's life. SDL's video subsystem is started and stopped with the
// window, so other SDL subsystems (audio) are left alone.
//
// Traps: where SDL finds no display it quietly falls back to its offscreen driver; Open reports
// that as NoDisplay unless options.offscreen or the SDL_VIDEODRIVER environment variable asked
// for it. One window at a time. Devices made over its context must go before it does.
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/platform/WindowOptions.h"
#include "engine/render/GlShaderProgram.h"

namespace engine {

class Window {
public:
    static std::unique_ptr<Window> Open(const WindowOptions& options, WindowError& error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    glm::ivec2 Size() const;          // points
    glm::ivec2 DrawableSize() const;  // pixels
    float Dpi() const;                // of the display it is on; 0 when unknown
    ShaderDialect Dialect() const { return _dialect; }
    const std::string& GlVersion() const { return _glVersion; }
    bool Vsync() const { return _vsync; }  // whether Present waits for the display

    bool Fullscreen() const;
    void ToggleFullscreen();
    const std::string& Title() const { return _title; }
    void SetTitle(const std::string& title);
    void Present();  // shows the frame drawn since the last call

private:
    struct Native;  // SDL's handles, known only to Window.cpp
    Window(std::unique_ptr<Native> native, std::string title, ShaderDialect dialect, bool vsync);

    std::unique_ptr<Native> _native;
    std::string _title;
    ShaderDialect _dialect;
    bool _vsync;
    std::string _glVersion;
};

}  // namespace engine
