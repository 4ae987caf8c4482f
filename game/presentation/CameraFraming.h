#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class Camera;
}

namespace farmshop {

// Keeps the game camera's view wide enough on narrow screens: the camera sits on its designer
// offset from the rig's pivot, moved back along that same line when the screen's shape would
// show less than the minimum width of ground at the pivot. A landscape window keeps the offset as
// it is; a phone held upright sees the same stretch of shop, only smaller.
class CameraFraming : public engine::Component {
public:
    struct Settings {
        engine::Ref<engine::Camera> camera;  // a child of the pivot
        glm::vec3 offset{0.0f};              // from the pivot
        float minVisibleWidth = 0.0f;        // metres at the pivot's distance; 0: the offset only
    };

    void Configure(Settings settings) { _settings = settings; }
    // The camera's distance from the pivot for a screen of this aspect (width / height).
    float DistanceFor(float aspect) const;

protected:
    void LateUpdate() override;

private:
    Settings _settings;
};

}  // namespace farmshop
