#pragma once
#include <optional>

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
// it is; a phone held upright sees the same stretch of shop, only smaller. Asked to show an area
// of ground (the whole map, for a picture of it), it moves back further until all of the area is
// in view from the pivot, wherever the pivot is (the camera looking back along its offset).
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
    // From now on keeps the ground from `min` to `max` (world x and z, at height 0) in view.
    void ShowArea(glm::vec2 min, glm::vec2 max) { _shownArea = Area{min, max}; }

protected:
    void LateUpdate() override;

private:
    struct Area {
        glm::vec2 min;
        glm::vec2 max;
    };
    // The least distance along the offset from which the camera sees the whole area.
    float DistanceToShow(const Area& area, float aspect) const;

    Settings _settings;
    std::optional<Area> _shownArea;
};

}  // namespace farmshop
