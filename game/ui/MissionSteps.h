#pragma once
// The missions popup's completion bar: one segment per shown mission, filled for each step done.
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class Image;
class RectTransform;
}  // namespace engine

namespace farmshop {

class MissionSteps : public engine::Component {
public:
    struct Settings {
        std::vector<engine::Ref<engine::Image>> barSprites;  // left to right
        std::vector<std::string> barSpritesFull;             // parallel to barSprites
        std::vector<std::string> barSpritesEmpty;
    };

    // A row of `steps` segments across `size`, under `parent`.
    static MissionSteps& Add(engine::RectTransform& parent, int steps, glm::vec2 size,
                             glm::vec2 position);

    void Configure(Settings settings) { _settings = std::move(settings); }
    // Segment i shows its full sprite when i < currentStep, else its empty one.
    void UpdateBar(int currentStep);

    const std::vector<engine::Ref<engine::Image>>& BarSprites() const {
        return _settings.barSprites;
    }

private:
    Settings _settings;
};

}  // namespace farmshop
