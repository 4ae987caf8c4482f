#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_inverse.hpp>

#include "engine/core/Camera.h"
#include "engine/core/Log.h"
#include "engine/render/Frustum.h"
#include "engine/render/MeshRenderer.h"

namespace engine {
namespace {

// Lifts blob shadows off the ground plane so they do not flicker with it.
constexpr float kShadowLift = 0.01f;
// Below this a part is scaled to nothing on some axis.
constexpr float kSmallestVolume = 1e-12f;
constexpr float kSmallestShadow = 1e-4f;  // metres

double Milliseconds(std::chrono::steady_clock::duration duration) {
    return std::chrono::duration<double, std::milli>(duration).count();
}

// Of the box around a mesh scaled by at most `scale` on any axis: no shadow footprint's radius
// exceeds it (see AddShadow).
float HalfDiagonal(const MeshData& mesh, float scale) {
    return scale * glm::length(mesh.halfExtents);
}

// Of a symmetric 2x2 matrix with no negative eigenvalue.
glm::mat2 SquareRoot(const glm::mat2& m) {
    const float s = std::sqrt(std::max(glm::determinant(m), 0.0f));
    const float t = std::sqrt(m[0][0] + m[1][1] + 2.0f * s);
    return t > 0.0f ? (m + glm::mat2(s)) / t : glm::mat2(0.0f);
}

}  // namespace

Renderer::Renderer(World& world) : _world(world) {
    _hook = _world.AddHook(FramePhase::Render, [this] { RenderFrame(); });
}

Renderer::~Renderer() {
    _world.RemoveHook(_hook);
    for (MeshRenderer* renderer : _renderers) {
        renderer->_rendererSlot = MeshRenderer::kNotRegistered;
    }
}

void Renderer::Register(MeshRenderer& renderer) {
    if (renderer._rendererSlot != MeshRenderer::kNotRegistered) {
        return;
    }
    renderer._rendererSlot = _renderers.size();
    _renderers.push_back(&renderer);
}

void Renderer::Unregister(MeshRenderer& renderer) {
    const std::size_t slot = renderer._rendererSlot;
    if (slot == MeshRenderer::kNotRegistered) {
        return;
    }
    _renderers[slot] = _renderers.back();
    _renderers[slot]->_rendererSlot = slot;
    _renderers.pop_back();
    renderer._rendererSlot = MeshRenderer::kNotRegistered;
}

void Renderer::SetDevice(RenderDevice* device) {
    _device = device;
    _lastFrameStart.reset();  // a frame time across a spell without a device would mean nothing
}

void Renderer::RenderFrame() {
    if (_device == nullptr) {
        return;
    }
    const Clock::time_point start = Clock::now();
    CollectFrame();
    _device->DrawFrame(_view, _settings, _list);
    _stats.frameMilliseconds = _lastFrameStart ? Milliseconds(start - *_lastFrameStart) : 0.0;
    _stats.renderMilliseconds = Milliseconds(Clock::now() - start);
    _lastFrameStart = start;
}

const DrawList& Renderer::CollectFrame() {
    _list.Clear();
    const Camera* camera = Camera::Main(_world);
    _view = ViewOf(camera);
    if (camera != nullptr) {
        CollectParts(Frustum(_view.projection * _view.view));
    } else if (_device != nullptr && !_warnedNoCamera) {
        Log::Warning("No enabled camera tagged 'MainCamera'; the frame shows only the sky");
        _warnedNoCamera = true;
    }
    _list.Build();
    _stats.drawCalls = _list.Batches().size();
    _stats.triangles = _list.TriangleCount();
    _stats.instances = _list.Instances().size();
    return _list;
}

FrameView Renderer::ViewOf(const Camera* camera) const {
    FrameView view;
    view.width = _world.GetScreen().width;
    view.height = _world.GetScreen().height;
    if (camera != nullptr) {
        view.view = camera->ViewMatrix();
        view.projection = camera->ProjectionMatrix();
    }
    return view;
}

// Culls first, so the few parts in view are the only ones whose normals and shadows are worked
// out. A shadow may be in view while its caster is not, so a caster's disc is culled on its own,
// by a bound on its radius.
void Renderer::CollectParts(const Frustum& frustum) {
    const bool shadows = _quality.Current().blobShadows;
    for (const MeshRenderer* renderer : _renderers) {
        const MeshData& mesh = ProceduralMesh(renderer->Mesh());
        const glm::mat4 model = renderer->WorldMatrix();
        const glm::mat3 linear(model);
        const float scale =
            std::max({glm::length(linear[0]), glm::length(linear[1]), glm::length(linear[2])});
        const glm::vec3 centre(model[3]);
        const bool partSeen = frustum.IntersectsSphere(centre, mesh.boundingRadius * scale);
        const bool shadowSeen =
            renderer->CastsShadow() && shadows &&
            frustum.IntersectsSphere(ShadowCentre(centre),
                                     _settings.shadowSize * HalfDiagonal(mesh, scale));
        if ((!partSeen && !shadowSeen) || std::abs(glm::determinant(linear)) < kSmallestVolume) {
            continue;
        }
        if (shadowSeen) {
            AddShadow(model, mesh, frustum);
        }
        if (partSeen) {
            const Material& material = renderer->GetMaterial();
            _list.Add({renderer->Mesh(), material.shading, material.SeeThrough()},
                      {model, material.colour, glm::inverseTranspose(linear)});
        }
    }
}

glm::vec3 Renderer::ShadowCentre(glm::vec3 caster) const {
    return {caster.x, _settings.shadowPlaneHeight + kShadowLift, caster.z};
}

// The caster's box, seen from above, is the sum of its three half axes laid flat; the shadow is
// the ellipse with the same spread (the square root of their summed outer products), which for a
// part turned only about the vertical is exactly the ellipse inside its footprint. Its larger
// semi-axis squared is at most the spread's trace, the summed squares of the flat half axes, so
// the radius never exceeds the box's half diagonal times the shadow size.
void Renderer::AddShadow(const glm::mat4& model, const MeshData& mesh, const Frustum& frustum) {
    float halfHeight = 0.0f;
    glm::mat2 spread(0.0f);
    for (int axis = 0; axis < 3; ++axis) {
        const glm::vec3 half = glm::vec3(model[axis]) * mesh.halfExtents[axis];
        halfHeight += std::abs(half.y);
        const glm::vec2 flat{half.x, half.z};
        spread += glm::outerProduct(flat, flat);
    }
    const glm::mat2 footprint = SquareRoot(spread) * _settings.shadowSize;
    const float radius = std::max(glm::length(footprint[0]), glm::length(footprint[1]));
    const glm::vec3 centre(model[3]);
    const float height = std::max(centre.y - halfHeight - _settings.shadowPlaneHeight, 0.0f);
    const float strength = 1.0f - height / _settings.shadowFadeHeight;
    const glm::vec3 disc = ShadowCentre(centre);
    if (strength <= 0.0f || radius < kSmallestShadow || !frustum.IntersectsSphere(disc, radius)) {
        return;
    }
    // The disc mesh has radius 0.5, hence the factor 2.
    glm::mat4 discModel(1.0f);
    discModel[0] = {2.0f * footprint[0].x, 0.0f, 2.0f * footprint[0].y, 0.0f};
    discModel[2] = {2.0f * footprint[1].x, 0.0f, 2.0f * footprint[1].y, 0.0f};
    discModel[3] = glm::vec4(disc, 1.0f);
    glm::vec4 colour = _settings.shadowColour;
    colour.a *= strength;
    // Unlit, so its normals are never used; a flat footprint would have none.
    _list.Add({MeshKind::Disc, Shading::Unlit, true}, {discModel, colour, glm::mat3(1.0f)});
}

}  // namespace engine
