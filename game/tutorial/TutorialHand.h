#pragma once
// A pointing hand drawn on the screen canvas, for walkthroughs of the UI: it moves onto a
// widget and taps it, or swipes between two points again and again. It has three looks (the
// default one, the finger pressed and the finger lifted), exactly one of which is shown.
//
//   TutorialHand& hand = TutorialHand::Create(canvasRect);
//   hand.MoveHandToTarget(button, false);
//   hand.AnimateHandTapping();
//   hand.StopHandAnimation();      // also hides it
//
// Positions are canvas units from the centre of the hand's parent, which should cover the
// screen. The UI draws no rotation, so the hand keys its taps with its scale only.
#include <array>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/motion/Sequence.h"

namespace engine {
class GameObject;
class RectTransform;
}  // namespace engine

namespace farmshop {

enum class HandState { Default, FingerDown, FingerUp };

class TutorialHand : public engine::Component {
public:
    static constexpr float MoveSeconds = 0.5f;
    static constexpr float TapScale = 1.2f;
    static constexpr float SwipeSeconds = 2.0f;

    struct Settings {
        engine::Ref<engine::RectTransform> handWristContainer;  // scaled by the taps
        engine::Ref<engine::GameObject> handDefaultState;
        engine::Ref<engine::GameObject> handFingerDownState;
        engine::Ref<engine::GameObject> handFingerUpState;
        engine::Ref<engine::RectTransform> rectTransform;
    };

    // A hidden hand under `parent`.
    static TutorialHand& Create(engine::RectTransform& parent);

    void SetDisplayedHandState(HandState state);
    // Puts the hand on the point of `target` at `relative` (0..1 of its rectangle; the centre
    // by default).
    void MoveHandToTarget(const engine::RectTransform& target, glm::vec2 relative, bool animate);
    void MoveHandToTarget(const engine::RectTransform& target, bool animate);
    void AnimateHandTapping();
    void AnimateHandSwiping(glm::vec2 start, glm::vec2 end);
    // Stops the hand's own moves and its tap or swipe rhythm, leaving it where it is.
    void KillHandAnimation();
    // Stops everything, shows the default look and hides the hand.
    void StopHandAnimation();

    HandState DisplayedHandState() const { return _shown; }
    engine::RectTransform& HandRect() const { return *_settings.rectTransform.Get(); }
    engine::RectTransform& Wrist() const { return *_settings.handWristContainer.Get(); }

private:
    void KillSequence();

    Settings _settings;
    engine::Sequence _handAnimSequence;
    HandState _shown = HandState::Default;
};

}  // namespace farmshop
