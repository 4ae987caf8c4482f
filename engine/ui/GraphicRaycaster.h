#pragma once
// GraphicRaycaster: marks a canvas whose graphics take part in UI raycasts (EventSystem).
//
// Put it on the object of a Canvas. The graphics that draw in a canvas (its own subtree, up to
// a nested canvas) are hit only while that canvas's object has an enabled raycaster. A nested
// canvas without one therefore shows its widgets but lets touches fall through to whatever lies
// below them — the way a tutorial lifts an element above a dimming blocker without making it
// touchable.
#include "engine/core/Component.h"

namespace engine {

class GraphicRaycaster : public Component {};

}  // namespace engine
