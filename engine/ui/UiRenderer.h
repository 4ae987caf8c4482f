#pragma once
// UiRenderer: the world module that draws the UI (canvases and their images and labels) over
// the 3D scene once per frame.
//
//   auto& ui = world.Module<UiRenderer>();
//   ui.LoadAssets(folders.dataRoot);   // data/sprites.json and the system UI font
//   ui.SetDevice(uiDevice.get());      // the window front end does this
//
// In the Render phase of every frame, after the Renderer's 3D pass (its constructor makes sure
// the Renderer module exists first, so its hook runs earlier), it batches the UI (UiBatcher)
// and hands the device plain data: the atlas's pixels when they changed, then the mesh's
// triangles (UiDrawData). Without a device the frame is still batched, so headless runs and
// tests see the same mesh.
//
// Until LoadAssets or SetAssets is called, sprites draw as the neutral fallback square and
// labels draw nothing. LoadAssets logs one error line for a missing or bad sprite table and one
// for a missing font, and goes on without them.
//
// Traps: the target is the world's Screen, so the front end must keep Screen at the drawable
// size. The device must outlive its use or be unset first.
#include <filesystem>
#include <memory>
#include <string_view>

#include "engine/core/World.h"
#include "engine/render/UiRenderDevice.h"
#include "engine/ui/UiBatcher.h"

namespace engine {

class UiRenderer : public WorldModule {
public:
    explicit UiRenderer(World& world);
    ~UiRenderer() override;
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    void LoadAssets(const std::filesystem::path& dataRoot);
    void SetAssets(UiSpriteRegistry sprites, std::unique_ptr<UiFont> font);

    // Not owned; null stops drawing.
    void SetDevice(UiRenderDevice* device);
    UiRenderDevice* Device() const { return _device; }

    // What the last frame drew.
    const UiBatcher& Batcher() const { return *_batcher; }
    // For widgets that size themselves to their text: see UiBatcher::TextWidth.
    float TextWidth(std::string_view text, float pixelSize, bool richText = false) {
        return _batcher->TextWidth(text, pixelSize, richText);
    }

private:
    void RenderFrame();

    World& _world;
    World::HookId _hook = 0;
    std::unique_ptr<UiBatcher> _batcher;
    UiRenderDevice* _device = nullptr;
    std::uint64_t _sentAtlasVersion = 0;
};

}  // namespace engine
