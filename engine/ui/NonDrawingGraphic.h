#pragma once
// NonDrawingGraphic: a graphic that catches touches and draws nothing — the hit area of a scroll
// view's viewport, an invisible blocker, a tap target larger than its picture.
//
//   auto& viewport = RectTransform::CreateObject(world, "Viewport", &panel);
//   viewport.GetGameObject().AddComponent<NonDrawingGraphic>();
//   viewport.GetGameObject().AddComponent<ScrollView>();
//
// It is hit by UI raycasts under the same rule as any graphic (Graphic.h) and gives the batcher no
// vertices, where a clear Image would still add its quad to the mesh. Its colour is ignored.
#include "engine/ui/Graphic.h"

namespace engine {

class NonDrawingGraphic : public Graphic {};

}  // namespace engine
