#pragma once
// RectMask: clips what its object and everything below it draw to its own rectangle, and keeps
// touches outside that rectangle from reaching them — the viewport of a scroll view.
//
//   RectTransform& viewport = RectTransform::CreateObject(world, "Viewport", &panel);
//   viewport.GetGameObject().AddComponent<RectMask>();
//
// Masks nest: a mask inside another clips to the overlap of both. Clipping cuts the drawn
// triangles on the CPU (UiMesh::Clip), so the frame stays one mesh and one draw call, and works
// for every sprite fill and for text. A disabled mask clips nothing.
//
// Traps: the rectangle is the mask's RectTransform's; a mask on an object without one clips
// nothing. Rotation plays no part, as elsewhere in UI placement.
#include "engine/core/Component.h"

namespace engine {

class RectMask : public Component {};

}  // namespace engine
