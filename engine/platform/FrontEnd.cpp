/*
 * Each pass of the loop handles the waiting events and then either waits and starts over, or runs
 * one whole frame, so a quit, a resize or a focus change takes effect before the next frame is
 * judged due. A frame ticks the world, draws the overlays, saves a screenshot if it is time, swaps
 * and updates the title, in that order. The window's size travels through ApplyWindowSize to the
 * event pump, the Screen and the simulated cutouts, which later frames draw from.
 */
#include "engine/platform/FrontEnd.h"

#include <chrono>
#include <thread>

#include <SDL2/SDL.h>
#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/debugui/DebugPanels.h"
#include "engine/input/Input.h"
#include "engine/platform/ImGuiLayer.h"
#include "engine/platform/sdl/EventPump.h"
#include "engine/platform/sdl/SdlTextInput.h"
#include "engine/render/Renderer.h"
#include "engine/render/ScreenFill.h"
#include "engine/render/Screenshot.h"
#include "engine/ui/UiRenderer.h"

namespace engine {
namespace {

constexpr float kStatsInterval = 0.5f;  // seconds between title updates
// Also the longest a minimised loop waits before it tests for a quit again, since a termination
// signal need not arrive as an SDL event.
constexpr int kMinimisedWaitMilliseconds = 100;

}  // namespace

FrontEnd::FrontEnd(World& world, Window& window, FrontEndDevices devices,
                   const FrontEndOptions& options)
    : _world(world),
      _window(window),
      _devices(devices),
      _options(options),
      _title(window.Title()),
      _events(std::make_unique<EventPump>(world)),
      _textInput(std::make_unique<SdlTextInput>()),
      _pacer(window.Vsync()) {
    AttachDevices();
    ApplyWindowSize();
    _events->StartGamepads();
}

FrontEnd::~FrontEnd() {
    // Done in the destructor's body, while _textInput is still alive; the members go afterwards,
    // and Input would be left with a dangling pointer.
    DetachDevices();
}

void FrontEnd::AttachDevices() {
    if (_devices.scene != nullptr) {
        _world.Module<Renderer>().SetDevice(_devices.scene);
    }
    if (_devices.ui != nullptr) {
        _world.Module<UiRenderer>().SetDevice(_devices.ui);
    }
    _world.Module<Input>().SetTextInputDevice(_textInput.get());
}

// Only the devices still ours: the caller may have swapped in others since.
void FrontEnd::DetachDevices() {
    if (Renderer* renderer = _world.FindModule<Renderer>();
        renderer != nullptr && renderer->Device() == _devices.scene) {
        renderer->SetDevice(nullptr);
    }
    if (UiRenderer* ui = _world.FindModule<UiRenderer>();
        ui != nullptr && ui->Device() == _devices.ui) {
        ui->SetDevice(nullptr);
    }
    if (Input* input = _world.FindModule<Input>();
        input != nullptr && input->GetTextInputDevice() == _textInput.get()) {
        input->SetTextInputDevice(nullptr);
    }
}

int FrontEnd::Run() {
    const Clock::time_point start = Clock::now();
    if (!FixedSteps()) {
        // The lambda holds its own copy of the start time, so the world can go on calling it after
        // Run has returned.
        _world.GetTime().SetRealClock(
            [start] { return std::chrono::duration<double>(Clock::now() - start).count(); });
    }
    Clock::time_point last = start;
    while (!QuitRequested()) {
        PumpEvents();
        // Tested again because the events just handled may have closed the window, and no further
        // frame should be drawn then.
        if (QuitRequested()) {
            break;
        }
        if (_events->Minimised()) {
            // Given null, SDL leaves the event that woke it in the queue, where the next
            // PumpEvents finds it.
            SDL_WaitEventTimeout(nullptr, kMinimisedWaitMilliseconds);
            last = Clock::now();  // the time away is not a step of the game
            continue;
        }
        _pacer.SetFocused(_events->Focused());
        // One reading serves the due test, the pacer and the step length, so no time is lost
        // between one frame's step and the next.
        const Clock::time_point now = Clock::now();
        if (!FixedSteps() && now < _pacer.NextFrame()) {
            WaitUntil(_pacer.NextFrame());
            // The wait may have ended early for an event, so the loop handles events and looks at
            // the deadline afresh instead of assuming it has come.
            continue;
        }
        _pacer.BeginFrame(now);
        const float wallSeconds = std::chrono::duration<float>(now - last).count();
        // With a fixedStep of 0.02 and frames that take 5 ms, the game advances 20 ms a frame
        // while the title and the panels still show 5 ms.
        RunFrame(FixedSteps() ? _options.fixedStep : wallSeconds, wallSeconds);
        last = now;
        if (_options.maxFrames > 0 && _frames >= _options.maxFrames) {
            break;
        }
    }
    _world.NotifyQuit();
    return _screenshotFailed ? 1 : 0;
}

bool FrontEnd::QuitRequested() const {
    return _quitRequested || _world.QuitRequested() ||
           (_options.signals != nullptr && _options.signals->Received() != 0);
}

// Waits on SDL's events for the whole milliseconds, so a focus change or a touch is seen as it
// comes, and sleeps the last fraction, which SDL's timeout cannot express.
void FrontEnd::WaitUntil(Clock::time_point deadline) {
    // The cast drops the fraction: with 5.4 ms left SDL waits 5, and the loop returns here with
    // about 0.4 to sleep. For a deadline already past, sleep_until returns at once.
    const auto remaining =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    if (remaining.count() > 0) {
        SDL_WaitEventTimeout(nullptr, static_cast<int>(remaining.count()));
    } else {
        std::this_thread::sleep_until(deadline);
    }
}

void FrontEnd::PumpEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        switch (_events->Handle(event)) {
            case WindowRequest::Close:
                _quitRequested = true;
                break;
            case WindowRequest::Resize:
                ApplyWindowSize();
                break;
            case WindowRequest::ToggleFullscreen:
                _window.ToggleFullscreen();
                break;
            case WindowRequest::None:
                break;
        }
    }
}

// Takes both sizes because they differ on high-density displays: the window's is in desktop units,
// the drawable's in pixels. The Screen works in pixels. When the window knows no dpi, the Screen
// keeps the value it has.
void FrontEnd::ApplyWindowSize() {
    const glm::ivec2 pixels = _window.DrawableSize();
    _events->SetWindowMetrics(_window.Size(), pixels);
    Screen& screen = _world.GetScreen();
    screen.Resize(pixels.x, pixels.y);
    if (_options.simulatePhoneCutouts) {
        _cutouts = SimulatePhoneCutouts(pixels.x, pixels.y);
        screen.safeArea = _cutouts.safeArea;
    }
    if (const float dpi = _window.Dpi(); dpi > 0.0f) {
        screen.dpi = dpi;
    }
}

void FrontEnd::RunFrame(float stepSeconds, float wallSeconds) {
    const Clock::time_point begun = Clock::now();
    _world.Tick(stepSeconds);
    const double tickMilliseconds =
        std::chrono::duration<double, std::milli>(Clock::now() - begun).count();
    if (_options.frameTimed) {
        _options.frameTimed(tickMilliseconds);
    }
    // Not timed: the frame's time is the game's, the phone's outline is only the window's and the
    // panels are the developer's, over everything.
    if (_options.simulatePhoneCutouts) {
        DrawPhoneCutouts();
    }
    DrawDebugPanels(tickMilliseconds, wallSeconds);
    // Counted before the comparison, so the first frame is number 1 and a screenshotFrame of 60
    // saves the sixtieth.
    ++_frames;
    if (!_options.screenshotPath.empty() && _frames == _options.screenshotFrame) {
        // Must come before Present, since the back buffer's contents are undefined after a swap.
        // The cutouts and panels are already drawn, so they appear in the picture.
        SaveScreenshot();
    }
    _window.Present();
    UpdateTitle(wallSeconds);
}

void FrontEnd::DrawPhoneCutouts() const {
    FillScreenRects(_cutouts.covered, {0.0f, 0.0f, 0.0f, 1.0f});
    FillScreenRects(std::span(&_cutouts.homeIndicator, 1), {0.85f, 0.85f, 0.85f, 1.0f});
}

void FrontEnd::DrawDebugPanels(double tickMilliseconds, float wallSeconds) {
    const DebugPanels* panels = _world.FindModule<DebugPanels>();
    // StartImGui stands last so that ImGui is not created until there is a panel to show.
    if (panels == nullptr || panels->Empty() || !StartImGui()) {
        return;
    }
    const RenderStats& stats = _world.Module<Renderer>().Stats();
    const FrameFigures frame{.frameMilliseconds = 1000.0 * wallSeconds,
                             .tickMilliseconds = tickMilliseconds,
                             .renderMilliseconds = stats.renderMilliseconds,
                             .drawCalls = stats.drawCalls,
                             .triangles = stats.triangles};
    _imgui->Draw(*panels, frame, _window.Size(), _window.DrawableSize(), wallSeconds);
}

// A failure is remembered, so creation is tried once and the error is logged once, not on every
// frame.
bool FrontEnd::StartImGui() {
    if (_imgui == nullptr && !_imguiUnavailable) {
        std::string problem;
        _imgui = ImGuiLayer::Create(_window.Dialect(), problem);
        if (_imgui == nullptr) {
            _imguiUnavailable = true;
            Log::Error("The debug panels can't be drawn: {}", problem);
        }
    }
    return _imgui != nullptr;
}

void FrontEnd::SaveScreenshot() {
    const Screen& screen = _world.GetScreen();
    if (Screenshot::ReadFramebuffer(screen.width, screen.height)
            .WritePng(_options.screenshotPath)) {
        Log::Info("Screenshot of frame {} written to {}", _frames, _options.screenshotPath);
    } else {
        // The run goes on after a failed write; only the exit status that Run returns at the end
        // tells of it.
        _screenshotFailed = true;
    }
}

// Adds up frames until half a second has passed, then shows their mean: 30 frames in 0.5 s read as
// 16.7 ms. The draw calls and triangles are not averaged but read at the update.
void FrontEnd::UpdateTitle(float wallSeconds) {
    _statsSeconds += wallSeconds;
    ++_statsFrames;
    if (_statsSeconds < kStatsInterval) {
        return;
    }
    // Starts from the title saved at construction, so a note that is no longer given disappears
    // and nothing piles up from one update to the next.
    std::string title = _title;
    if (const std::string note = _options.titleNote ? _options.titleNote() : std::string();
        !note.empty()) {
        title += " | " + note;
    }
    if (_options.showStats) {
        const RenderStats& stats = _world.Module<Renderer>().Stats();
        title += fmt::format(" | {:.1f} ms | {} draw calls | {} triangles",
                             1000.0f * _statsSeconds / static_cast<float>(_statsFrames),
                             stats.drawCalls, stats.triangles);
    }
    // Leaves the window system alone when the text has not changed.
    if (title != _window.Title()) {
        _window.SetTitle(title);
    }
    _statsSeconds = 0.0f;
    _statsFrames = 0;
}

}  // namespace engine
