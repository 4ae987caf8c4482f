#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"

namespace farmshop {

// Keeps a world-space label or icon turned like the main camera, after all movement of the frame.
// The camera is looked up once, when the object is created.
class FaceCamera : public engine::Component {
protected:
    void Awake() override;
    void LateUpdate() override;

private:
    engine::Ref<engine::Transform> _transform;
    engine::Ref<engine::Transform> _cameraTransform;
};

}  // namespace farmshop
