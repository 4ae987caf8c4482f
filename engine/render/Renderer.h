#pragma once
// Renderer: the world module that draws the scene from the main camera once per frame.
//
//   auto& renderer = world.Module<Renderer>();
//   renderer.SetDevice(&glDevice);         // the window front end does this
//   renderer.Settings().shadowPlaneHeight = 0.0f;
//   const RenderStats& stats = renderer.Stats();
//
// In the Render phase of every frame in which a device is attached it takes every active and
// enabled MeshRenderer whose bounding sphere is inside the view of Camera::Main, adds a blob
// shadow for each caster seen, groups all of it into batches (DrawList) and hands that to the
// device. Without a device nobody looks, so nothing is collected: headless runs pay nothing for
// drawing. Tests without a GPU call CollectFrame to get the batches a device would be handed.
// Quality() holds the graphics quality level: the blob shadows follow it here, the resolution
// and multisampling in the device (see GraphicsQuality.h).
//
// Traps: the view's aspect is the world's Screen, so the front end must keep Screen at the
// drawable size. A part scaled to zero on some axis (a pop-in tween's first frame) is skipped:
// it covers no pixels and its normals cannot be computed. Without a main camera only the sky is
// drawn (a warning is logged once when a device is attached). Stats and LastFrame describe the
// last frame collected, which without a device is the last CollectFrame.
#include <chrono>
#include <optional>
#include <vector>

#include "engine/core/World.h"
#include "engine/render/DrawList.h"
#include "engine/render/GraphicsQuality.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderStats.h"

namespace engine {

class Camera;
class Frustum;
class MeshRenderer;

class Renderer : public WorldModule {
public:
    explicit Renderer(World& world);
    ~Renderer() override;
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Not owned; null stops drawing. The device must outlive its use or be unset first.
    void SetDevice(RenderDevice* device);
    RenderDevice* Device() const { return _device; }
    RenderSettings& Settings() { return _settings; }
    const RenderSettings& Settings() const { return _settings; }
    GraphicsQuality& Quality() { return _quality; }
    const GraphicsQuality& Quality() const { return _quality; }
    const RenderStats& Stats() const { return _stats; }
    // Collects and batches the main camera's view now, as a frame does for its device, and
    // counts it in Stats.
    const DrawList& CollectFrame();
    // The batches of the last collected frame.
    const DrawList& LastFrame() const { return _list; }

private:
    friend class MeshRenderer;
    using Clock = std::chrono::steady_clock;

    void Register(MeshRenderer& renderer);
    void Unregister(MeshRenderer& renderer);

    void RenderFrame();
    FrameView ViewOf(const Camera* camera) const;
    void CollectParts(const Frustum& frustum);
    glm::vec3 ShadowCentre(glm::vec3 caster) const;
    void AddShadow(const glm::mat4& model, const MeshData& mesh, const Frustum& frustum);

    World& _world;
    World::HookId _hook = 0;
    RenderDevice* _device = nullptr;
    RenderSettings _settings;
    GraphicsQuality _quality;
    RenderStats _stats;
    FrameView _view;  // of the last collected frame
    DrawList _list;
    std::vector<MeshRenderer*> _renderers;
    std::optional<Clock::time_point> _lastFrameStart;
    bool _warnedNoCamera = false;
};

}  // namespace engine
