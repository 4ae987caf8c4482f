/*
 * Holds a mesh part's look and placement and keeps it on the Renderer's list while it is enabled.
 * The setters return the part itself so calls can be chained, and those for offset, rotation and
 * scale also refresh a cached matrix that WorldMatrix combines with the object's transform.
 */
#include "engine/render/MeshRenderer.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/MathUtil.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Renderer.h"

namespace engine {

// A part is drawn from the renderer's list, so it has nothing to do in the frame loop.
MeshRenderer::MeshRenderer() {
    SkipFrameUpdates();
}

MeshRenderer::MeshRenderer(MeshKind mesh, glm::vec4 colour) : _mesh(mesh) {
    SkipFrameUpdates();
    _material.colour = colour;
}

MeshRenderer& MeshRenderer::SetMesh(MeshKind mesh) {
    _mesh = mesh;
    return *this;
}

MeshRenderer& MeshRenderer::SetMaterial(const Material& material) {
    _material = material;
    return *this;
}

MeshRenderer& MeshRenderer::SetColour(glm::vec4 colour) {
    _material.colour = colour;
    return *this;
}

MeshRenderer& MeshRenderer::SetOffset(glm::vec3 offset) {
    _offset = offset;
    return RebuildPartMatrix();
}

MeshRenderer& MeshRenderer::SetRotation(glm::quat rotation) {
    _rotation = rotation;
    return RebuildPartMatrix();
}

MeshRenderer& MeshRenderer::SetEulerAngles(glm::vec3 degrees) {
    _rotation = EulerToQuat(degrees);
    return RebuildPartMatrix();
}

MeshRenderer& MeshRenderer::SetScale(glm::vec3 scale) {
    _scale = scale;
    return RebuildPartMatrix();
}

MeshRenderer& MeshRenderer::SetCastsShadow(bool castsShadow) {
    _castsShadow = castsShadow;
    return *this;
}

glm::mat4 MeshRenderer::WorldMatrix() const {
    return GetTransform().LocalToWorldMatrix() * _partMatrix;
}

MeshRenderer& MeshRenderer::RebuildPartMatrix() {
    // Applied right to left: scale, rotate, then move, so the offset is not itself scaled. With
    // scale 2, no rotation and offset (0, 0.6, 0), the point (1, 0, 0) lands at (2, 0.6, 0).
    _partMatrix = glm::translate(glm::mat4(1.0f), _offset) * glm::mat4_cast(_rotation) *
                  glm::scale(glm::mat4(1.0f), _scale);
    return *this;
}

void MeshRenderer::OnEnable() {
    GetWorld().Module<Renderer>().Register(*this);
}

void MeshRenderer::OnDisable() {
    // Without a Renderer there is no list to leave, so a null result is simply passed over.
    if (Renderer* renderer = GetWorld().FindModule<Renderer>()) {
        renderer->Unregister(*this);
    }
}

}  // namespace engine
