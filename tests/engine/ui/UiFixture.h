#pragma once
// A world with a 1080x1920 screen and helpers that build canvases and rectangles by their
// place in the parent, for the UI tests.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class UiFixture : public testing::Test {
protected:
    RectTransform& MakeCanvas(const std::string& name, int sortingOrder = 0) {
        RectTransform& rect = RectTransform::CreateObject(world, name);
        rect.GetGameObject().AddComponent<Canvas>().SetSortingOrder(sortingOrder);
        rect.GetGameObject().AddComponent<GraphicRaycaster>();
        return rect;
    }

    // A rectangle whose bottom-left corner sits at `rect.x, rect.y` from the parent's.
    RectTransform& MakeRect(RectTransform& parent, const std::string& name, Rect rect) {
        RectTransform& child = RectTransform::CreateObject(world, name, &parent);
        child.SetAnchors({0, 0}, {0, 0});
        child.SetPivot({0, 0});
        child.SetAnchoredPosition({rect.x, rect.y});
        child.SetSizeDelta({rect.width, rect.height});
        return child;
    }

    RectTransform& MakeImage(RectTransform& parent, const std::string& name, Rect rect) {
        RectTransform& child = MakeRect(parent, name, rect);
        child.GetGameObject().AddComponent<Image>();
        return child;
    }

    World world;
};

}  // namespace engine
