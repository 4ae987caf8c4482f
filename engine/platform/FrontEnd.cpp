#include "engine/platform/FrontEnd.h"

#include <chrono>

#include <SDL2/SDL.h>
#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"

namespace engine {
namespace {

constexpr float kStatsInterval = 0.5f;  // seconds between title updates
constexpr int kMinimisedWaitMilliseconds = 100;

}  // namespace

std::unique_ptr<FrontEnd> FrontEnd::Open(World& world, const WindowOptions& options,
                                         WindowError& error) {
    std::unique_ptr<Window> window = Window::Open(options, error);
    if (!window) {
        return nullptr;
    }
    std::string problem;
    std::unique_ptr<GlRenderDevice> device = GlRenderDevice::Create(window->Dialect(), problem);
    if (!device) {
        error = {WindowStatus::Failed, problem};
        return nullptr;
    }
    return std::unique_ptr<FrontEnd>(
        new FrontEnd(world, options, std::move(window), std::move(device)));
}

FrontEnd::FrontEnd(World& world, const WindowOptions& options, std::unique_ptr<Window> window,
                   std::unique_ptr<GlRenderDevice> device)
    : _world(world),
      _options(options),
      _window(std::move(window)),
      _device(std::move(device)),
      _events(world) {
    _world.Module<Renderer>().SetDevice(_device.get());
    ApplyWindowSize();
}

FrontEnd::~FrontEnd() {
    if (Renderer* renderer = _world.FindModule<Renderer>();
        renderer != nullptr && renderer->Device() == _device.get()) {
        renderer->SetDevice(nullptr);
    }
    _device.reset();  // while the window's context still exists
}

int FrontEnd::Run() {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    _world.GetTime().SetRealClock(
        [start] { return std::chrono::duration<double>(Clock::now() - start).count(); });
    Clock::time_point last = start;
    while (!_quitRequested) {
        PumpEvents();
        if (_quitRequested) {
            break;
        }
        if (_events.Minimised()) {
            SDL_WaitEventTimeout(nullptr, kMinimisedWaitMilliseconds);
            last = Clock::now();  // the time away is not a step of the game
            continue;
        }
        const Clock::time_point now = Clock::now();
        RunFrame(std::chrono::duration<float>(now - last).count());
        last = now;
        if (_options.maxFrames > 0 && _frames >= _options.maxFrames) {
            break;
        }
    }
    _world.NotifyQuit();
    return _screenshotFailed ? 1 : 0;
}

void FrontEnd::PumpEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        switch (_events.Handle(event)) {
            case WindowRequest::Close:
                _quitRequested = true;
                break;
            case WindowRequest::Resize:
                ApplyWindowSize();
                break;
            case WindowRequest::ToggleFullscreen:
                _window->ToggleFullscreen();
                break;
            case WindowRequest::None:
                break;
        }
    }
}

void FrontEnd::ApplyWindowSize() {
    const glm::ivec2 pixels = _window->DrawableSize();
    _events.SetWindowMetrics(_window->Size(), pixels);
    Screen& screen = _world.GetScreen();
    screen.Resize(pixels.x, pixels.y);
    if (const float dpi = _window->Dpi(); dpi > 0.0f) {
        screen.dpi = dpi;
    }
}

void FrontEnd::RunFrame(float deltaSeconds) {
    _world.Tick(deltaSeconds);
    ++_frames;
    if (!_options.screenshotPath.empty() && _frames == _options.screenshotFrame) {
        SaveScreenshot();
    }
    _window->Present();
    if (_options.showStats) {
        ShowStats(deltaSeconds);
    }
}

void FrontEnd::SaveScreenshot() {
    const Screen& screen = _world.GetScreen();
    if (Screenshot::ReadFramebuffer(screen.width, screen.height)
            .WritePng(_options.screenshotPath)) {
        Log::Info("Screenshot of frame {} written to {}", _frames, _options.screenshotPath);
    } else {
        _screenshotFailed = true;
    }
}

void FrontEnd::ShowStats(float deltaSeconds) {
    _statsSeconds += deltaSeconds;
    ++_statsFrames;
    if (_statsSeconds < kStatsInterval) {
        return;
    }
    const RenderStats& stats = _world.Module<Renderer>().Stats();
    _window->SetTitle(fmt::format("{} | {:.1f} ms | {} draw calls | {} triangles", _options.title,
                                  1000.0f * _statsSeconds / static_cast<float>(_statsFrames),
                                  stats.drawCalls, stats.triangles));
    _statsSeconds = 0.0f;
    _statsFrames = 0;
}

}  // namespace engine
