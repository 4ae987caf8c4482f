#pragma once
// The screen canvas's walkthrough toolkit: a dimming input blocker over the screen, the pointing
// hand, and the lifting of chosen widgets above the blocker. A lifted widget gets a canvas of
// its own that sorts above the blocker, and a raycaster too when it should still take touches.
//
//   CanvasTutorial& lesson = CanvasTutorial::Create(screenRect);
//   lesson.HighlightUiElement(button.GetGameObject(), true, 20);
//   lesson.GetTutorialHand().MoveHandToTarget(buttonRect, false);
//   lesson.RemoveAllUiElementsFromHighlight();
//
// The blocker is hidden until a walkthrough shows it (SetBlocking), and only then does the
// toolkit draw over the popups.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class GameObject;
class RectTransform;
}  // namespace engine

namespace farmshop {

class TutorialHand;

class CanvasTutorial : public engine::Component {
public:
    static constexpr int BlockerSortingOrder = 10;

    struct Settings {
        engine::Ref<engine::RectTransform> tutorialInputBlocker;
        engine::Ref<TutorialHand> tutorialHand;
    };

    // Over the whole of `screen`, drawn above its other widgets.
    static CanvasTutorial& Create(engine::RectTransform& screen);

    // `sortingOrder` should lie above BlockerSortingOrder.
    void HighlightUiElement(engine::GameObject& target, bool interactable, int sortingOrder);
    void RemoveUiElementFromHighlight(const engine::Ref<engine::GameObject>& target);
    void RemoveAllUiElementsFromHighlight();
    void SetBlocking(bool blocking);

    engine::RectTransform& TutorialInputBlocker() const {
        return *_settings.tutorialInputBlocker.Get();
    }
    TutorialHand& GetTutorialHand() const { return *_settings.tutorialHand.Get(); }
    const std::vector<engine::Ref<engine::GameObject>>& HighlightedObjects() const {
        return _highlightedObjects;
    }

private:
    Settings _settings;
    std::vector<engine::Ref<engine::GameObject>> _highlightedObjects;
};

}  // namespace farmshop
