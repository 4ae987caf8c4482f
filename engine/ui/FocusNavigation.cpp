/*
 * Chooses where a directional focus goes, using only widget centres on screen, and presses the
 * chosen widget by calling its handlers. CollectSelectables fills the list that FirstSelectable
 * and FindNeighbour read; neither of those tests eligibility again, so the list must be
 * recollected when widgets change. No state is kept between calls. Submit does not go through
 * EventSystem, so there is no hit test and no change of selection.
 */
#include "engine/ui/FocusNavigation.h"

#include <limits>

#include "engine/core/World.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"

namespace engine {
namespace {

constexpr float kSidewaysWeight = 2.0f;
constexpr float kConeSlope = 1.732f;   // sideways per ahead: 60 degrees either side
constexpr float kAheadMinimum = 1.0f;  // pixels: a widget level with the focus is not ahead

glm::vec2 Centre(const Selectable& selectable) {
    const auto* rect = selectable.GetComponent<RectTransform>();
    return rect != nullptr ? rect->ScreenRect().Center() : glm::vec2(0.0f);
}

// Screen y grows upward, so Up is positive; FirstSelectable relies on the same when it takes the
// largest y as top-most.
glm::vec2 Unit(NavigationDirection direction) {
    switch (direction) {
        case NavigationDirection::Up:
            return {0.0f, 1.0f};
        case NavigationDirection::Down:
            return {0.0f, -1.0f};
        case NavigationDirection::Left:
            return {-1.0f, 0.0f};
        case NavigationDirection::Right:
            return {1.0f, 0.0f};
    }
    return {0.0f, 0.0f};
}

// Only the centre counts: a widget partly past the edge stays in while its centre is on screen.
// One with an empty rectangle is out.
bool OnScreen(const Selectable& selectable) {
    const auto* rect = selectable.GetComponent<RectTransform>();
    if (rect == nullptr) {
        return false;
    }
    const Rect screen = rect->ScreenRect();
    const Screen& size = selectable.GetWorld().GetScreen();
    return screen.width > 0.0f && screen.height > 0.0f &&
           Rect{0.0f, 0.0f, static_cast<float>(size.width), static_cast<float>(size.height)}
               .Contains(screen.Center());
}

// A list's rows out of view count: the list scrolls to the focus (ScrollView::ScrollIntoView).
bool Eligible(const Selectable& selectable) {
    return selectable.IsActiveAndEnabled() && selectable.IsInteractable() &&
           selectable.Navigable() &&
           (OnScreen(selectable) ||
            selectable.GetGameObject().GetComponentInParent<ScrollView>() != nullptr);
}

}  // namespace

void CollectSelectables(const GameObject& root, std::vector<Selectable*>& choices) {
    choices = root.GetComponentsInChildren<Selectable>();
    std::erase_if(choices, [](const Selectable* selectable) { return !Eligible(*selectable); });
}

// Uses the same Eligible test as CollectSelectables, so the two agree on which widgets count.
bool IsSelectableUnder(const GameObject& root, const Selectable& selectable) {
    return Eligible(selectable) && selectable.GetTransform().IsChildOf(root.GetTransform());
}

Selectable* FirstSelectable(const std::vector<Selectable*>& choices) {
    Selectable* first = nullptr;
    glm::vec2 best{0.0f};
    for (Selectable* choice : choices) {
        const glm::vec2 centre = Centre(*choice);
        // Centres less than a pixel apart in height count as one row, where the smaller x wins.
        // With the best at (300, 500), a choice at (100, 499.5) replaces it despite being lower.
        if (first == nullptr || centre.y > best.y + kAheadMinimum ||
            (centre.y > best.y - kAheadMinimum && centre.x < best.x)) {
            first = choice;
            best = centre;
        }
    }
    return first;
}

Selectable* FindNeighbour(const std::vector<Selectable*>& choices, const Selectable& from,
                          NavigationDirection direction) {
    const glm::vec2 origin = Centre(from);
    const glm::vec2 ahead = Unit(direction);
    // The direction turned by 90 degrees; the absolute value taken below makes left and right of
    // it equal.
    const glm::vec2 side{-ahead.y, ahead.x};
    Selectable* nearest = nullptr;
    float nearestScore = std::numeric_limits<float>::max();
    for (Selectable* choice : choices) {
        const glm::vec2 offset = Centre(*choice) - origin;
        const float along = glm::dot(offset, ahead);
        const float sideways = glm::abs(glm::dot(offset, side));
        // Drops widgets behind or level with the focus, then those outside the cone: at 100 pixels
        // ahead, up to about 173 sideways is allowed.
        if (choice == &from || along < kAheadMinimum || sideways > along * kConeSlope) {
            continue;
        }
        // A widget 100 ahead and 60 aside scores 220 and loses to one 200 straight ahead, which
        // scores 200. On equal scores the earlier choice stays.
        const float score = along + kSidewaysWeight * sideways;
        if (score < nearestScore) {
            nearest = choice;
            nearestScore = score;
        }
    }
    return nearest;
}

bool Submit(Selectable& selectable) {
    auto* click = dynamic_cast<IPointerClickHandler*>(&selectable);
    // Tested before anything is sent, so a widget that cannot be clicked does not get a stray down
    // and up.
    if (click == nullptr) {
        return false;
    }
    const glm::vec2 centre = Centre(selectable);
    const PointerEventData event{
        .pointerId = kSubmitPointerId, .position = centre, .pressPosition = centre};
    // Only the widget itself is asked for handlers; unlike a pointer press, ancestors are not
    // searched.
    if (auto* down = dynamic_cast<IPointerDownHandler*>(&selectable)) {
        down->OnPointerDown(event);
    }
    if (auto* up = dynamic_cast<IPointerUpHandler*>(&selectable)) {
        up->OnPointerUp(event);
    }
    click->OnPointerClick(event);
    return true;
}

}  // namespace engine
