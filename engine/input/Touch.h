#pragma once
// One finger on the screen as the game sees it in the current frame.
//
// Positions are screen pixels with the origin at the bottom-left corner (y grows upward), the
// convention of mobile engines. A touch lives for a run of frames: Began exactly once, then
// Moved or Stationary, then Ended or Canceled exactly once, after which it is gone. Finger ids
// are unique among the live touches only; a later touch may reuse an id.

#include <glm/glm.hpp>

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    glm::vec2 position{0.0f};
    glm::vec2 deltaPosition{0.0f};  // movement since the previous frame
};

}  // namespace engine
