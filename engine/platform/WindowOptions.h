#pragma once
// WindowOptions: how Window::Open opens the window and its OpenGL context, and the error it
// reports when it cannot. How the frame loop then runs is FrontEndOptions.
//
//   WindowOptions options;
//   options.title = "My Game";
//   options.api = GraphicsApi::OpenGLES30;
//
// Sizes are in points (what the desktop calls pixels); on a HiDPI screen the drawable has more
// pixels, and the world's Screen gets the drawable's size. `offscreen` uses SDL's offscreen
// video driver (an EGL pbuffer), which needs no display: for tests and captures on servers.
//
// WindowStatus tells the caller what to do when opening fails: NoDisplay means no window can be
// shown here (run without one); OpenGLUnsupported means a display exists but its OpenGL is too
// old, with the version found in the message; Failed is anything else, also with a message.
#include <string>

namespace engine {

enum class GraphicsApi { OpenGL33, OpenGLES30 };

struct WindowOptions {
    std::string title = "Game";
    int width = 540;  // a phone's portrait shape
    int height = 960;
    bool fullscreen = false;  // F11 and Alt+Enter toggle it while running
    bool vsync = true;
    bool hidden = false;
    bool offscreen = false;
    GraphicsApi api = GraphicsApi::OpenGL33;
};

enum class WindowStatus { Opened, NoDisplay, OpenGLUnsupported, Failed };

struct WindowError {
    WindowStatus status = WindowStatus::Opened;
    std::string message;
};

}  // namespace engine
