#include "game/ui/SafeAreaContainer.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"

namespace farmshop {
namespace {

bool SameArea(const engine::Screen& a, const engine::Screen& b) {
    return a.width == b.width && a.height == b.height && a.safeArea.x == b.safeArea.x &&
           a.safeArea.y == b.safeArea.y && a.safeArea.width == b.safeArea.width &&
           a.safeArea.height == b.safeArea.height;
}

// A safe area reaching past the screen (a front end's rounding) is held to the screen; a screen
// of no size has no area to keep clear of.
void SetSafeAnchors(engine::RectTransform& rect, const engine::Screen& screen) {
    if (screen.width <= 0 || screen.height <= 0) {
        rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
        return;
    }
    const glm::vec2 size(static_cast<float>(screen.width), static_cast<float>(screen.height));
    const engine::ScreenRect& safe = screen.safeArea;
    const glm::vec2 min = glm::vec2(safe.x, safe.y) / size;
    const glm::vec2 max = glm::vec2(safe.x + safe.width, safe.y + safe.height) / size;
    rect.SetAnchors(glm::clamp(min, 0.0f, 1.0f), glm::clamp(max, 0.0f, 1.0f));
}

}  // namespace

void SafeAreaContainer::Update() {
    if (!SameArea(_fitted, GetWorld().GetScreen())) {
        Fit();
    }
}

void SafeAreaContainer::Fit() {
    _fitted = GetWorld().GetScreen();
    if (auto* rect = GetComponent<engine::RectTransform>()) {
        SetSafeAnchors(*rect, _fitted);
    }
}

}  // namespace farmshop
