#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/motion/Sequence.h"

namespace farmshop {

// Owns whether its object is shown, and plays a tween to get there; the variants differ only in
// the tween (a fade, a slide, a scale). The state flips when DOShow or DOHide is called, not when
// the tween ends: a show that interrupts a running hide (or the reverse) stops that tween where it
// stands and plays on from the current look.
//
//   auto& fade = panel.AddComponent<CanvasGroupVisibilityAnimator>();
//   fade.Shown.Subscribe([this] { OnPanelShown(); });
//   co_await fade.DOShow().WaitForCompletion();
//
// Show: PreShow, the object is activated, the show tween plays, Shown. Hide: PreHide, the hide
// tween plays, the object is deactivated, Hidden. Showing what is visible or hiding what is
// hidden returns an empty tween and raises nothing.
//
// Traps: the first DOShow or DOHide puts the object in its hidden look (alpha 0, outside the
// screen), so an animator counts as hidden from the start even if its object was placed visible,
// and a first DOHide does nothing. The tweens start in the next tween update, and so do the
// notifications at their start.
class VisibilityAnimator : public engine::Component {
public:
    engine::Tween DOShow();
    engine::Tween DOHide();
    // For buttons: the same without the tween.
    void Show() { DOShow(); }
    void Hide() { DOHide(); }
    void InitializeIfNotInitialized();
    bool IsVisible() const { return _isVisible; }

    engine::Event<> PreShow;
    engine::Event<> Shown;
    engine::Event<> PreHide;
    engine::Event<> Hidden;

protected:
    // Takes what the animator drives from its object and puts it in its hidden look.
    virtual void Initialize() = 0;
    // The tween between the notifications; an empty one when there is nothing to play.
    virtual engine::Tween InternalShow() = 0;
    virtual engine::Tween InternalHide() = 0;

    engine::Sequence CreateSequence() const;

private:
    engine::Tween _currentTween;
    bool _isVisible = false;
    bool _isInitialized = false;
};

}  // namespace farmshop
