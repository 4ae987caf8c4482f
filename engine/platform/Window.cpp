/*
 * Opens an SDL window with an OpenGL context and owns both, along with one start of SDL's video
 * subsystem. Opening goes in a fixed order: choose the driver, start video, set the context
 * attributes, create the window, create its context, then check the version actually obtained. A
 * failure at any step undoes the earlier ones and reports a status with a message. The other
 * methods query or change the live window through its native handles.
 */
#include "engine/platform/Window.h"

#include <cstdlib>
#include <string_view>
#include <utility>

#include <SDL2/SDL.h>
#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/render/GlApi.h"

namespace engine {
namespace {

// What to ask SDL for, the name to show when the display cannot give it, and the shader dialect
// that goes with it.
struct ContextRequest {
    int profile;
    int major;
    int minor;
    const char* name;
    ShaderDialect dialect;
};

ContextRequest RequestFor(GraphicsApi api) {
    if (api == GraphicsApi::OpenGLES30) {
        return {SDL_GL_CONTEXT_PROFILE_ES, 3, 0, "OpenGL ES 3.0", ShaderDialect::GlslEs300};
    }
    return {SDL_GL_CONTEXT_PROFILE_CORE, 3, 3, "OpenGL 3.3 core", ShaderDialect::Glsl330};
}

void SetContextAttributes(const ContextRequest& request) {
    // The attributes are global to SDL and outlast a window, so leftovers are cleared first. They
    // must be set before the window is created, because SDL uses them to choose its pixel format.
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, request.profile);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, request.major);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, request.minor);
    // Forward compatibility, which removes deprecated features, is a notion of desktop OpenGL, so
    // an ES request goes without it.
    if (request.profile == SDL_GL_CONTEXT_PROFILE_CORE) {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
    }
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
}

std::string GlString(GLenum name) {
    // The query gives null on an error, such as having no current context.
    const GLubyte* text = glGetString(name);
    return text != nullptr ? reinterpret_cast<const char*>(text) : "unknown";
}

std::string CurrentContextDescription() {
    return fmt::format("{} ({})", GlString(GL_VERSION), GlString(GL_RENDERER));
}

bool CurrentContextMeets(const ContextRequest& request) {
    GLint major = 0;
    GLint minor = 0;
    glGetIntegerv(GL_MAJOR_VERSION, &major);
    glGetIntegerv(GL_MINOR_VERSION, &minor);
    return major > request.major || (major == request.major && minor >= request.minor);
}

// What the display gives when asked for nothing in particular, to say what it lacks.
std::string OfferedContext() {
    SDL_GL_ResetAttributes();
    // A context needs a window to belong to, so a tiny hidden one is made for the question.
    SDL_Window* probe = SDL_CreateWindow("", 0, 0, 16, 16, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (probe == nullptr) {
        return fmt::format("no OpenGL at all ({})", SDL_GetError());
    }
    SDL_GLContext context = SDL_GL_CreateContext(probe);
    // Creating the context also makes it current, which the description depends on; it has to be
    // read before the context is deleted.
    std::string offered = context != nullptr
                              ? "OpenGL " + CurrentContextDescription()
                              : fmt::format("no OpenGL context ({})", SDL_GetError());
    if (context != nullptr) {
        SDL_GL_DeleteContext(context);
    }
    SDL_DestroyWindow(probe);
    return offered;
}

// Drivers that SDL can start without any display, so a successful start alone does not prove that
// a user would see the window.
bool IsStandInDriver(std::string_view driver) {
    return driver == "offscreen" || driver == "dummy";
}

// For failures after video has started; the caller must have destroyed its window by then. The
// message arrives fully formatted, so SDL's error text in it was read before the quit could change
// it.
void Fail(WindowError& error, WindowStatus status, std::string message) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    error = {status, std::move(message)};
}

}  // namespace

// Keeps SDL's types inside this source file.
struct Window::Native {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
};

std::unique_ptr<Window> Window::Open(const WindowOptions& options, WindowError& error) {
    if (options.offscreen) {
        // SDL picks its driver when video starts, so the hint has to be settled before that. The
        // other branch clears what an earlier offscreen window may have set.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    } else {
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        // Video did not start, so there is nothing to quit and Fail is not used.
        error = {WindowStatus::NoDisplay,
                 fmt::format("No display to open a window on: {}", SDL_GetError())};
        return nullptr;
    }
    const std::string_view driver = SDL_GetCurrentVideoDriver();
    if (!options.offscreen && std::getenv("SDL_VIDEODRIVER") == nullptr &&
        IsStandInDriver(driver)) {
        Fail(error, WindowStatus::NoDisplay,
             fmt::format("No display to open a window on (SDL found only its '{}' video driver); "
                         "set DISPLAY or WAYLAND_DISPLAY, or run under xvfb-run",
                         driver));
        return nullptr;
    }
    const ContextRequest request = RequestFor(options.api);
    SetContextAttributes(request);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                   (options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN);
    if (options.fullscreen) {
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    }
    SDL_Window* window =
        SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         options.width, options.height, flags);
    if (window == nullptr) {
        Fail(error, WindowStatus::Failed,
             fmt::format("The window could not be created: {}", SDL_GetError()));
        return nullptr;
    }
    SDL_GLContext context = SDL_GL_CreateContext(window);
    // Getting a context is not enough, as a driver may hand out a lower version than requested.
    if (context == nullptr || !CurrentContextMeets(request)) {
        if (context != nullptr) {
            SDL_GL_DeleteContext(context);
        }
        SDL_DestroyWindow(window);
        // The probe for what is offered runs while the arguments are evaluated, so video is still
        // up for it; Fail quits video afterwards.
        Fail(error, WindowStatus::OpenGLUnsupported,
             fmt::format("{} is needed, but this display offers {}", request.name,
                         OfferedContext()));
        return nullptr;
    }
    // True only if vsync was wanted and SDL accepted it. The call acts on the current context, so
    // it must follow the context's creation; without vsync it sets the interval to 0 explicitly.
    const bool vsync = SDL_GL_SetSwapInterval(options.vsync ? 1 : 0) == 0 && options.vsync;
    if (options.vsync && !vsync) {
        Log::Warning("Vsync is not available here ({}); the frame loop paces itself by sleeping",
                     SDL_GetError());
    }
    auto opened = std::unique_ptr<Window>(new Window(
        std::make_unique<Native>(Native{window, context}), options.title, request.dialect, vsync));
    // Pixels can outnumber the size asked for, since the window allows high-DPI drawing.
    const glm::ivec2 pixels = opened->DrawableSize();
    Log::Info("Window open: {}x{} pixels, {} video driver, OpenGL {}", pixels.x, pixels.y, driver,
              opened->_glVersion);
    return opened;
}

// Must run with the new context current, because the version text is read from it here.
Window::Window(std::unique_ptr<Native> native, std::string title, ShaderDialect dialect, bool vsync)
    : _native(std::move(native)),
      _title(std::move(title)),
      _dialect(dialect),
      _vsync(vsync),
      _glVersion(CurrentContextDescription()) {}

// Releases in reverse order of creation: the context before its window, and video last.
Window::~Window() {
    SDL_GL_DeleteContext(_native->context);
    SDL_DestroyWindow(_native->window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

glm::ivec2 Window::Size() const {
    glm::ivec2 size{0};
    SDL_GetWindowSize(_native->window, &size.x, &size.y);
    return size;
}

glm::ivec2 Window::DrawableSize() const {
    glm::ivec2 size{0};
    SDL_GL_GetDrawableSize(_native->window, &size.x, &size.y);
    return size;
}

// The display's diagonal DPI, or 0 when it is unknown. A failed display lookup gives a negative
// index, which the next call rejects, so it ends as 0 too.
float Window::Dpi() const {
    float dpi = 0.0f;
    const int display = SDL_GetWindowDisplayIndex(_native->window);
    if (SDL_GetDisplayDPI(display, &dpi, nullptr, nullptr) != 0) {
        return 0.0f;
    }
    return dpi;
}

bool Window::Fullscreen() const {
    // SDL's desktop-fullscreen flag contains this bit, so the test holds for both kinds of
    // fullscreen.
    return (SDL_GetWindowFlags(_native->window) & SDL_WINDOW_FULLSCREEN) != 0;
}

void Window::ToggleFullscreen() {
    // The state is asked from SDL each time instead of being stored, so a change made elsewhere
    // cannot leave the toggle out of step.
    if (SDL_SetWindowFullscreen(_native->window,
                                Fullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
        Log::Warning("Fullscreen could not be toggled: {}", SDL_GetError());
    }
}

void Window::SetTitle(const std::string& title) {
    _title = title;
    SDL_SetWindowTitle(_native->window, title.c_str());
}

void Window::Present() {
    // Shows the back buffer; with vsync on, this call may wait for the display.
    SDL_GL_SwapWindow(_native->window);
}

}  // namespace engine
