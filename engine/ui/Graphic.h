#pragma once
// Graphic: the base of everything a canvas draws (Image, Label): a colour and whether the
// element catches touches.
//
// A graphic is hit by a UI raycast when it is active and enabled, is a raycast target, has a
// RectTransform whose screen rectangle holds the point, draws in a canvas with a
// GraphicRaycaster, and no canvas group above it stops raycasts. Transparency does not matter:
// an invisible raycast target still catches touches, so turn RaycastTarget off as well when a
// widget should let them through. Colour and alpha are plain settable values for tweens.
#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {

class Graphic : public Component {
public:
    glm::vec4 Color() const { return _color; }
    void SetColor(glm::vec4 color) { _color = color; }
    float Alpha() const { return _color.a; }
    void SetAlpha(float alpha) { _color.a = alpha; }
    bool RaycastTarget() const { return _raycastTarget; }
    void SetRaycastTarget(bool target) { _raycastTarget = target; }

protected:
    Graphic() = default;

private:
    glm::vec4 _color{1.0f};
    bool _raycastTarget = true;
};

}  // namespace engine
