#pragma once
#include <glm/glm.hpp>

#include "engine/core/Handle.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/VisibilityAnimator.h"

namespace farmshop {

// Slides its element in from beyond the screen edge it is anchored to and back out: the place it
// was laid out at is the inside position; the outside one mirrors it across that edge and lies
// further out by the screen's unsafe margin (notches) on that axis. An element anchored to no
// single edge (a stretched rectangle, a centred panel) slides to the outside position of its
// settings. Edges are tried left, right, bottom, top.
class OffScreenVisibilityAnimator : public VisibilityAnimator {
public:
    struct Settings {
        float showDuration = 0.0f;
        float hideDuration = 0.0f;
        glm::vec2 outsidePosition{0.0f};  // for an element anchored to no single edge
    };

    void Configure(Settings settings) { _settings = settings; }

protected:
    void Initialize() override;
    engine::Tween InternalShow() override;
    engine::Tween InternalHide() override;

private:
    glm::vec2 OutsideOf(const engine::RectTransform& rect) const;

    Settings _settings;
    engine::Ref<engine::RectTransform> _ownRectTransform;
    glm::vec2 _insidePosition{0.0f};
    glm::vec2 _outsidePosition{0.0f};
};

}  // namespace farmshop
