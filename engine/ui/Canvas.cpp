/*
 * Works out how many screen pixels one canvas unit covers. ScaleFactor and Size climb to the
 * topmost canvas, whose own settings count: ScreenFactor compares the screen with the reference
 * resolution, then OwnScaleFactor applies the UI scale and its cap. Results are computed from the
 * current Screen on each call, not cached.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Canvas::Awake() {
    if (!GetComponent<RectTransform>()) {
        GetGameObject().AddComponent<RectTransform>();
    }
}

void Canvas::SetReferenceResolution(glm::vec2 resolution) {
    // Written as a negated test so that NaN, which fails both comparisons, is refused too.
    if (!(resolution.x > 0.0f && resolution.y > 0.0f)) {
        Log::Error(
            "Canvas '{}' can't use the reference resolution {}x{}: both sides must be "
            "positive",
            GetGameObject().Name(), resolution.x, resolution.y);
        return;
    }
    _referenceResolution = resolution;
}

void Canvas::SetUiScale(float scale) {
    if (!(scale > 0.0f)) {
        Log::Error("Canvas '{}' can't use the UI scale {}: it must be positive",
                   GetGameObject().Name(), scale);
        return;
    }
    _uiScale = scale;
}

void Canvas::SetMatchWidthOrHeight(float match) {
    _match = std::clamp(match, 0.0f, 1.0f);
}

Canvas* Canvas::RootOf(const GameObject& object) {
    Canvas* root = nullptr;
    for (const Transform* t = &object.GetTransform(); t; t = t->Parent()) {
        if (auto* canvas = t->GetGameObject().GetComponent<Canvas>()) {
            // No early exit: the last canvas found is the topmost. Disabled canvases count too.
            root = canvas;
        }
    }
    return root;
}

bool Canvas::IsRootCanvas() const {
    return RootOf(GetGameObject()) == this;
}

const Canvas& Canvas::RootCanvas() const {
    return *RootOf(GetGameObject());
}

float Canvas::ScaleFactor() const {
    return RootCanvas().OwnScaleFactor();
}

float Canvas::OwnScaleFactor() const {
    const Screen& screen = GetWorld().GetScreen();
    if (screen.width <= 0 || screen.height <= 0) {
        return 1.0f;
    }
    const float factor = ScreenFactor(screen);
    if (_uiScale <= 1.0f) {
        return factor * _uiScale;
    }
    const float widest = screen.safeArea.width / _referenceResolution.x;
    // With factor 1 and widest 1.5, a UI scale of 2 gives 1.5. With widest 0.9 the cap is still 1,
    // so asking for a larger UI doesn't shrink it below the plain factor.
    return std::min(factor * _uiScale, std::max(factor, widest));
}

float Canvas::ScreenFactor(const Screen& screen) const {
    const float widthRatio = static_cast<float>(screen.width) / _referenceResolution.x;
    const float heightRatio = static_cast<float>(screen.height) / _referenceResolution.y;
    if (_matchMode == ScreenMatchMode::Expand) {
        return std::min(widthRatio, heightRatio);
    }
    // Blending logarithms treats doubling and halving as equal and opposite: ratios 2 and 0.5 at
    // match 0.5 give 2^0 = 1, where a plain average gives 1.25.
    const float logWidth = std::log2(widthRatio);
    const float logHeight = std::log2(heightRatio);
    return std::exp2(logWidth + (logHeight - logWidth) * _match);
}

glm::vec2 Canvas::Size() const {
    const Screen& screen = GetWorld().GetScreen();
    return glm::vec2(static_cast<float>(screen.width), static_cast<float>(screen.height)) /
           ScaleFactor();
}

}  // namespace engine
