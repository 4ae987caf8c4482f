#include "app/WindowedRunner.h"

#include <cstdio>
#include <memory>
#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/OpenAlDevice.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/haptics/Haptics.h"
#include "engine/platform/SdlHapticDevice.h"
#include "engine/platform/Window.h"
#include "engine/render/GlRenderDevice.h"
#include "engine/render/Renderer.h"
#include "engine/render/UiGlRenderDevice.h"
#include "engine/ui/UiRenderer.h"

namespace farmshop {
namespace {

// The exit status for a window that could not be had, or nothing where there is no display.
std::optional<int> ReportUnopened(const engine::WindowError& error) {
    if (error.status == engine::WindowStatus::NoDisplay) {
        return std::nullopt;
    }
    std::fprintf(stderr, "%s\n", error.message.c_str());
    return error.status == engine::WindowStatus::OpenGLUnsupported ? 2 : 1;
}

}  // namespace

std::optional<int> RunWindowed(engine::World& world, const engine::WindowOptions& window,
                               const engine::FrontEndOptions& run,
                               const std::filesystem::path& dataRoot) {
    engine::WindowError error;
    // Declared before the devices, so it outlives the GL objects they keep in its context.
    const std::unique_ptr<engine::Window> opened = engine::Window::Open(window, error);
    if (!opened) {
        return ReportUnopened(error);
    }
    std::string problem;
    const std::unique_ptr<engine::GlRenderDevice> scene =
        engine::GlRenderDevice::Create(opened->Dialect(), problem);
    if (!scene) {
        return ReportUnopened({engine::WindowStatus::Failed, problem});
    }
    const std::unique_ptr<engine::UiGlRenderDevice> ui =
        engine::UiGlRenderDevice::Create(opened->Dialect(), problem);
    if (!ui) {
        engine::Log::Error("The screen's widgets can't be drawn: {}", problem);
    }
    world.Module<engine::UiRenderer>().LoadAssets(dataRoot);
    world.Module<engine::AudioSystem>().UseDevice(engine::OpenAudioDevice());
    world.Module<engine::Haptics>().UseDevice(engine::OpenHapticDevice());

    // The settings screen changes the level while the game runs; the next frame shows it.
    engine::GraphicsQuality& quality = world.Module<engine::Renderer>().Quality();
    scene->UseQuality(quality.Current());
    const engine::SubscriptionId applied = quality.ChangedEvent.Subscribe(
        [device = scene.get()](const engine::QualityLevel& level) { device->UseQuality(level); });

    engine::FrontEnd frontEnd(world, *opened, {scene.get(), ui.get()}, run);
    const int status = frontEnd.Run();
    quality.ChangedEvent.Unsubscribe(applied);
    return status;
}

}  // namespace farmshop
