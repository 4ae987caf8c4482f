#pragma once
// CharacterController: an upright capsule that walks by Move(motion) and slides along solid
// colliders. It is also the moving side of every trigger contact (see PhysicsWorld), so
// characters that never call Move (navigation-driven workers) carry one too.
//
//   auto& body = player.AddComponent<CharacterController>();
//   body.SetCenter({0, 1, 0});
//   body.Move(direction * speed * time.DeltaTime());
//
// Move cuts the motion into sub-steps of at most half the radius, so the capsule cannot skip
// through a wall however thin, and after each sub-step pushes it out of every solid collider
// (IsTrigger false, on a layer that collides with its own, outside its own hierarchy) until it
// keeps SkinWidth clear of them. Motion into a wall is lost and motion along it stays: that is
// the slide. There is no gravity, no step climbing and no grounded test; the map is flat.
//
// The capsule stays upright whatever the object's rotation; its radius scales with the larger
// of the lossy X and Z scale, its height (both caps included) with Y. Other controllers and
// triggers do not block it; trigger contacts are found at the next fixed step.
//
// Traps: Move on an inactive or disabled controller does nothing but warn. A motion longer than
// kMaxSubSteps half-radii takes longer sub-steps and may pass thin walls: teleport by setting
// the position instead.
#include <vector>

#include <glm/glm.hpp>

#include "engine/physics/Collider.h"

namespace engine {

class CharacterController final : public Collider {
public:
    static constexpr int kMaxSubSteps = 256;

    CharacterController() : Collider(glm::vec3(0.0f)) {}

    float Radius() const { return _radius; }
    void SetRadius(float radius);
    float Height() const { return _height; }
    void SetHeight(float height);
    float SkinWidth() const { return _skinWidth; }
    void SetSkinWidth(float skinWidth);

    void Move(glm::vec3 motion);
    WorldShape ComputeWorldShape() const override;

private:
    // The capsule's displacement after pushing it out of _nearbySolids.
    glm::vec3 PushOut(const WorldShape& start, glm::vec3 offset, float clearance) const;

    float _radius = 0.5f;
    float _height = 2.0f;
    float _skinWidth = 0.08f;
    std::vector<WorldShape> _nearbySolids;  // reused by every Move
};

}  // namespace engine
