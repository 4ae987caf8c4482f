/*
 * Batches the world's UI in a Render hook and passes atlas and mesh to the device. The hook lives
 * from constructor to destructor, and _sentAtlasVersion records which atlas state the current
 * device already holds.
 */
#include "engine/ui/UiRenderer.h"

#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UiSpriteLoader.h"

namespace engine {

UiRenderer::UiRenderer(World& world)
    : _world(world), _batcher(std::make_unique<UiBatcher>(UiSpriteRegistry{}, nullptr)) {
    world.Module<Renderer>();  // its hook first: the UI goes over the scene
    _hook = _world.AddHook(FramePhase::Render, [this] { RenderFrame(); });
}

UiRenderer::~UiRenderer() {
    // The hook captures this, so it must not outlive the module.
    _world.RemoveHook(_hook);
}

void UiRenderer::LoadAssets(const std::filesystem::path& dataRoot) {
    std::unique_ptr<UiFont> font;
    if (const std::optional<std::filesystem::path> file = UiFont::FindDefault()) {
        font = UiFont::Load(*file);
    } else {
        Log::Error(
            "No UI font found (Comfortaa from fonts-comfortaa, or DejaVu Sans from "
            "fonts-dejavu-core); labels are not drawn");
    }
    SetAssets(LoadUiSprites(dataRoot), std::move(font));
}

void UiRenderer::SetAssets(UiSpriteRegistry sprites, std::unique_ptr<UiFont> font) {
    _batcher = std::make_unique<UiBatcher>(std::move(sprites), std::move(font));
    // The new batcher brings its own atlas, so the version sent from the old one says nothing
    // about it.
    _sentAtlasVersion = 0;
}

void UiRenderer::SetDevice(UiRenderDevice* device) {
    _device = device;
    _sentAtlasVersion = 0;
}

void UiRenderer::RenderFrame() {
    _batcher->Build(_world);
    if (_device == nullptr) {
        return;
    }
    const UiAtlas& atlas = _batcher->Atlas();
    // Checked after Build, which can bake new glyphs into the atlas, and uploaded before Draw,
    // whose uvs point at them.
    if (atlas.Version() != _sentAtlasVersion) {
        _device->UploadAtlas({atlas.Size(), atlas.Pixels()});
        _sentAtlasVersion = atlas.Version();
    }
    const UiMesh& mesh = _batcher->Mesh();
    const Screen& screen = _world.GetScreen();
    _device->Draw({mesh.Vertices(), mesh.Indices()}, {screen.width, screen.height});
}

}  // namespace engine
