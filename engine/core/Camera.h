#pragma once
// Camera: a perspective projection from its object's transform, looking along +Z.
//
// Game logic needs it even without a window: overlays pin UI to world points with
// WorldToViewportPoint, touch code maps screen points back with ViewportToWorldPoint. Viewport
// coordinates run from (0,0) bottom-left to (1,1) top-right; z is the distance along the view
// direction in world units (negative behind the camera). Screen points are viewport points
// times the world's Screen size in pixels. Camera::Main returns the earliest enabled camera
// tagged "MainCamera"; enabled cameras keep a list in their world, because crowds of customers
// ask for it every frame and a scene walk per question grows with the square of the crowd.
#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {

class Camera : public Component {
public:
    float FieldOfView() const { return _fieldOfView; }  // vertical, in degrees
    void SetFieldOfView(float degrees) { _fieldOfView = degrees; }
    float NearClipPlane() const { return _near; }
    void SetNearClipPlane(float distance) { _near = distance; }
    float FarClipPlane() const { return _far; }
    void SetFarClipPlane(float distance) { _far = distance; }
    float Aspect() const;

    glm::mat4 ViewMatrix() const;
    glm::mat4 ProjectionMatrix() const;

    glm::vec3 WorldToViewportPoint(glm::vec3 world) const;
    glm::vec3 ViewportToWorldPoint(glm::vec3 viewport) const;
    glm::vec3 WorldToScreenPoint(glm::vec3 world) const;
    glm::vec3 ScreenToWorldPoint(glm::vec3 screen) const;

    static Camera* Main(const World& world);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    float _fieldOfView = 60.0f;
    float _near = 0.3f;
    float _far = 1000.0f;
};

}  // namespace engine
