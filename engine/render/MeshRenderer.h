#pragma once
// MeshRenderer: draws one procedural mesh on its object, placed by a local offset, rotation and
// scale on top of the object's transform. Several on one object build a look from parts:
//
//   GameObject& tree = world.CreateGameObject("Tree");
//   tree.AddComponent<MeshRenderer>(MeshKind::Cylinder, ColourFromHex(0x8B5E3C))
//       .SetScale({0.3f, 1.2f, 0.3f}).SetOffset({0.0f, 0.6f, 0.0f}).SetCastsShadow(true);
//   tree.AddComponent<MeshRenderer>(MeshKind::Cone, ColourFromHex(0x6BBF59))
//       .SetScale({1.4f, 1.8f, 1.4f}).SetOffset({0.0f, 2.0f, 0.0f});
//
// It is drawn in every frame in which it is active and enabled and inside the main camera's
// view. Mesh sizes are in ProceduralMesh.h (unit cube, capsule 1 x 2 x 1). A caster's blob
// shadow is a soft disc on the shadow plane under the part, sized by the part's footprint: flag
// one part per object, or the discs of several parts darken each other.
#include <cstddef>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/ProceduralMesh.h"

namespace engine {

class MeshRenderer : public Component {
public:
    MeshRenderer();
    explicit MeshRenderer(MeshKind mesh, glm::vec4 colour = glm::vec4(1.0f));

    MeshKind Mesh() const { return _mesh; }
    MeshRenderer& SetMesh(MeshKind mesh);
    const Material& GetMaterial() const { return _material; }
    MeshRenderer& SetMaterial(const Material& material);
    glm::vec4 Colour() const { return _material.colour; }
    MeshRenderer& SetColour(glm::vec4 colour);

    glm::vec3 Offset() const { return _offset; }
    MeshRenderer& SetOffset(glm::vec3 offset);
    glm::quat Rotation() const { return _rotation; }
    MeshRenderer& SetRotation(glm::quat rotation);
    MeshRenderer& SetEulerAngles(glm::vec3 degrees);  // Z, then X, then Y, like Transform
    glm::vec3 Scale() const { return _scale; }
    MeshRenderer& SetScale(glm::vec3 scale);

    bool CastsShadow() const { return _castsShadow; }
    MeshRenderer& SetCastsShadow(bool castsShadow);

    // The object's transform, then offset, rotation and scale; both parts come from caches, so
    // this is one matrix product.
    glm::mat4 WorldMatrix() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class Renderer;
    static constexpr std::size_t kNotRegistered = static_cast<std::size_t>(-1);

    MeshRenderer& RebuildPartMatrix();

    MeshKind _mesh = MeshKind::Box;
    Material _material;
    glm::vec3 _offset{0.0f};
    glm::quat _rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 _scale{1.0f};
    glm::mat4 _partMatrix{1.0f};  // offset, rotation and scale, rebuilt whenever one is set
    bool _castsShadow = false;
    std::size_t _rendererSlot = kNotRegistered;  // index in the Renderer's list while drawn
};

}  // namespace engine
