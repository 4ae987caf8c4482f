#pragma once
// FrontEnd: plays a world in an open window — runs the frame loop on the wall clock until the
// window closes, drawing every frame through the devices it is handed.
//
//   std::unique_ptr<Window> window = Window::Open(windowOptions, error);     // the platform
//   auto scene = GlRenderDevice::Create(window->Dialect(), problem);         // the renderers,
//   auto ui = UiGlRenderDevice::Create(window->Dialect(), problem);          // over its context
//   FrontEnd frontEnd(world, *window, {scene.get(), ui.get()}, runOptions);
//   return frontEnd.Run();
//
// The caller composes the three, as Dear ImGui's examples compose a platform and a renderer
// back end; the front end attaches the devices to the world's Renderer and UiRenderer and gives
// them back when it goes, and starts SDL's game controllers, so a pad plugged in before or during
// the run reaches the input. Each frame: SDL's events go to the input state and the world's
// notifications, then one World::Tick with the real time since the previous frame (the world
// clamps long steps), whose Render phase draws through the devices, then the swap. Between
// frames the loop sleeps as the FramePacer says: to the display's vsync or 60 frames a second
// while focused, 10 while not, waking early for events. Run installs the wall clock as the
// world's real clock. With options.fixedStep every frame instead steps the game that long, as soon
// as the last one is drawn, and the real clock stays the sum of the steps: the same run then shows
// the same frames on any machine, as a headless one does. While minimised the world is paused and
// not ticked. options.frameTimed hears how long each frame's Tick took. After the last frame the
// world gets its quit notification. With options.screenshotPath the picture of frame
// options.screenshotFrame is saved as a PNG; with options.showStats the title bar shows frame time,
// draw calls and triangles, and options.titleNote adds what it gives (such as that progress is not
// being saved) to the title twice a second. With options.signals a termination signal ends the loop
// after the frame it came in, with the quit notification. With options.simulatePhoneCutouts the
// window shows a phone's notch and rounded corners over each frame, pictures included, and sets
// the Screen's safe area clear of them at every resize. While the world has developer panels
// (engine/debugui/DebugPanels.h) they are drawn over each frame through Dear ImGui, which starts on
// the first frame that has one; the panels' time is not part of the frame's timing. Input's text
// input is switched through SDL (on a phone the on-screen keyboard) while the front end lives.
//
// Traps: the world, the window and the devices must outlive the front end, and the devices must
// go before the window (their GL objects live in its context). A null device draws nothing of
// its kind. The constructor makes the window's Screen size the world's right away, so layout
// that runs before Run already sees the real size.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/World.h"
#include "engine/platform/FramePacer.h"
#include "engine/platform/PhoneCutouts.h"
#include "engine/platform/TerminationSignals.h"
#include "engine/platform/Window.h"

namespace engine {

class EventPump;
class ImGuiLayer;
class SdlTextInput;
class RenderDevice;
class UiRenderDevice;

struct FrontEndOptions {
    bool showStats = false;             // frame time, draw calls and triangles in the title bar
    std::int64_t maxFrames = 0;         // 0: run until the window is closed or a quit is requested
    std::string screenshotPath;         // empty: none
    std::int64_t screenshotFrame = 60;  // the frame whose picture is saved, counting from 1
    float fixedStep = 0.0f;             // seconds of game time a frame; 0: the wall clock's
    // Told the milliseconds each frame's Tick took, update and drawing; unset: nothing is.
    std::function<void(double milliseconds)> frameTimed;
    // Asked twice a second for a note after the title; empty or unset: none.
    std::function<std::string()> titleNote;
    // Not owned; a termination signal ends Run as closing the window does. Null: none do.
    const TerminationSignals* signals = nullptr;
    // A phone's notch, corners and home indicator over every frame, and their safe area as the
    // Screen's (PhoneCutouts.h); off: the safe area is the whole window.
    bool simulatePhoneCutouts = false;
};

// Not owned; made by the caller over the window's context.
struct FrontEndDevices {
    RenderDevice* scene = nullptr;
    UiRenderDevice* ui = nullptr;
};

class FrontEnd {
public:
    FrontEnd(World& world, Window& window, FrontEndDevices devices,
             const FrontEndOptions& options = {});
    ~FrontEnd();
    FrontEnd(const FrontEnd&) = delete;
    FrontEnd& operator=(const FrontEnd&) = delete;

    // Returns the exit status: 0, or 1 when the asked-for screenshot could not be written.
    int Run();
    // Ends Run after the current frame, as closing the window does.
    void RequestQuit() { _quitRequested = true; }

    std::int64_t FramesRun() const { return _frames; }

private:
    using Clock = FramePacer::Clock;

    bool QuitRequested() const;
    bool FixedSteps() const { return _options.fixedStep > 0.0f; }
    void AttachDevices();
    void DetachDevices();
    void WaitUntil(Clock::time_point deadline);
    void PumpEvents();
    void ApplyWindowSize();
    // The game steps stepSeconds; wallSeconds passed since the previous frame began.
    void RunFrame(float stepSeconds, float wallSeconds);
    void DrawPhoneCutouts() const;
    void DrawDebugPanels(double tickMilliseconds, float wallSeconds);
    bool StartImGui();  // false when ImGui cannot draw in this window
    void SaveScreenshot();
    void UpdateTitle(float wallSeconds);

    World& _world;
    Window& _window;
    FrontEndDevices _devices;
    FrontEndOptions _options;
    std::string _title;  // the window's own, before the note and the stats were added to it
    std::unique_ptr<EventPump> _events;
    std::unique_ptr<SdlTextInput> _textInput;
    FramePacer _pacer;
    PhoneCutouts _cutouts;  // of the window's size, when simulated
    std::int64_t _frames = 0;
    bool _quitRequested = false;
    bool _screenshotFailed = false;
    float _statsSeconds = 0.0f;  // since the title was last updated
    int _statsFrames = 0;
    std::unique_ptr<ImGuiLayer> _imgui;  // made for the first debug panel
    bool _imguiUnavailable = false;
};

}  // namespace engine
