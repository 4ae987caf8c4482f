#include "app/WindowedRunner.h"

#include <cstdio>
#include <memory>
#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/OpenAlDevice.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/haptics/Haptics.h"
#include "engine/platform/FrontEnd.h"
#include "engine/platform/SdlHapticDevice.h"
#include "engine/render/UiGlRenderDevice.h"
#include "engine/render/UiRenderer.h"

namespace farmshop {

std::optional<int> RunWindowed(engine::World& world, const engine::WindowOptions& options,
                               const std::filesystem::path& dataRoot) {
    engine::WindowError error;
    std::unique_ptr<engine::FrontEnd> frontEnd = engine::FrontEnd::Open(world, options, error);
    if (!frontEnd) {
        if (error.status == engine::WindowStatus::NoDisplay) {
            return std::nullopt;
        }
        std::fprintf(stderr, "%s\n", error.message.c_str());
        return error.status == engine::WindowStatus::OpenGLUnsupported ? 2 : 1;
    }
    std::string uiError;
    std::unique_ptr<engine::UiGlRenderDevice> uiDevice =
        engine::UiGlRenderDevice::Create(frontEnd->GetWindow().Dialect(), uiError);
    if (!uiDevice) {
        engine::Log::Error("The screen's widgets can't be drawn: {}", uiError);
    }
    auto& ui = world.Module<engine::UiRenderer>();
    ui.LoadAssets(dataRoot);
    ui.SetDevice(uiDevice.get());
    world.Module<engine::AudioSystem>().UseDevice(engine::OpenAudioDevice());
    world.Module<engine::Haptics>().UseDevice(engine::OpenHapticDevice());

    const int status = frontEnd->Run();
    ui.SetDevice(nullptr);
    return status;
}

}  // namespace farmshop
