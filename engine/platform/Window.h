#pragma once
// Window: the SDL window and its OpenGL context — the platform state of the window front end,
// in one place.
//
//   WindowError error;
//   std::unique_ptr<Window> window = Window::Open(options, error);
//   if (!window) { ... error.status, error.message ... }
//
// It asks for OpenGL 3.3 core (or OpenGL ES 3.0 when options.api says so), double-buffered with
// a depth buffer, a resizable HiDPI-aware window and vsync. The context stays current on the
// opening thread for the window's life. SDL's video subsystem is started and stopped with the
// window, so other SDL subsystems (audio) are left alone.
//
// Traps: where SDL finds no display it quietly falls back to its offscreen driver; Open reports
// that as NoDisplay unless options.offscreen or the SDL_VIDEODRIVER environment variable asked
// for it. One window at a time.
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/platform/WindowOptions.h"
#include "engine/render/GlShaderProgram.h"

struct SDL_Window;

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

    bool Fullscreen() const;
    void ToggleFullscreen();
    void SetTitle(const std::string& title);
    void Present();  // shows the frame drawn since the last call

private:
    Window(SDL_Window* window, void* context, ShaderDialect dialect);

    SDL_Window* _window = nullptr;
    void* _context = nullptr;
    ShaderDialect _dialect;
    std::string _glVersion;
};

}  // namespace engine
