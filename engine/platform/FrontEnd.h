#pragma once
// FrontEnd: plays a world in a window — opens it, runs the frame loop on the wall clock until the
// window closes, and draws every frame through the Renderer.
//
//   WindowError error;
//   std::unique_ptr<FrontEnd> frontEnd = FrontEnd::Open(world, options, error);
//   if (!frontEnd) {
//       // error.status: NoDisplay (run without a window), OpenGLUnsupported (exit 2), Failed
//   }
//   return frontEnd->Run();
//
// Each frame: SDL's events go to the input state and the world's notifications (EventPump),
// then one World::Tick with the real time since the previous frame (the world clamps long
// steps), whose Render phase draws through the attached GlRenderDevice, then the swap, which
// waits for vsync. Run installs the wall clock as the world's real clock. While minimised the
// world is paused and not ticked. After the last frame the world gets its quit notification.
// With options.screenshotPath the picture of frame options.screenshotFrame is saved as a PNG;
// with options.showStats the title bar shows frame time, draw calls and triangles.
//
// Traps: the world must outlive the front end. Open makes the window's Screen size the world's
// right away, so layout that runs before Run already sees the real size.
#include <cstdint>
#include <memory>

#include "engine/core/World.h"
#include "engine/platform/EventPump.h"
#include "engine/platform/Window.h"
#include "engine/platform/WindowOptions.h"
#include "engine/render/GlRenderDevice.h"

namespace engine {

class FrontEnd {
public:
    static std::unique_ptr<FrontEnd> Open(World& world, const WindowOptions& options,
                                          WindowError& error);
    ~FrontEnd();
    FrontEnd(const FrontEnd&) = delete;
    FrontEnd& operator=(const FrontEnd&) = delete;

    // Returns the exit status: 0, or 1 when the asked-for screenshot could not be written.
    int Run();
    // Ends Run after the current frame, as closing the window does.
    void RequestQuit() { _quitRequested = true; }

    Window& GetWindow() { return *_window; }
    const GlRenderDevice& Device() const { return *_device; }
    std::int64_t FramesRun() const { return _frames; }

private:
    FrontEnd(World& world, const WindowOptions& options, std::unique_ptr<Window> window,
             std::unique_ptr<GlRenderDevice> device);

    void PumpEvents();
    void ApplyWindowSize();
    void RunFrame(float deltaSeconds);
    void SaveScreenshot();
    void ShowStats(float deltaSeconds);

    World& _world;
    WindowOptions _options;
    std::unique_ptr<Window> _window;
    std::unique_ptr<GlRenderDevice> _device;
    EventPump _events;
    std::int64_t _frames = 0;
    bool _quitRequested = false;
    bool _screenshotFailed = false;
    float _statsSeconds = 0.0f;  // since the title was last updated
    int _statsFrames = 0;
};

}  // namespace engine
