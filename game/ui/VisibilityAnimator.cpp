/*
 * Moves an object between shown and hidden; DOShow and DOHide share one state flag and one current
 * tween, so each stops the other's sequence before building its own.
 */
#include "game/ui/VisibilityAnimator.h"

#include "engine/core/GameObject.h"
#include "engine/motion/TweenSystem.h"

namespace farmshop {

void VisibilityAnimator::InitializeIfNotInitialized() {
    if (!_isInitialized) {
        // Set before the call, so an Initialize that leads back here does not run twice.
        _isInitialized = true;
        Initialize();
    }
}

engine::Sequence VisibilityAnimator::CreateSequence() const {
    engine::Sequence sequence = engine::TweenSystem::Of(*this).CreateSequence();
    sequence.SetTarget(*this);
    return sequence;
}

// The current tween is cleared before the closing notification, so a handler that starts the
// opposite tween keeps it as the current one.
engine::Tween VisibilityAnimator::DOShow() {
    InitializeIfNotInitialized();
    if (_isVisible) {
        return {};
    }
    // Without this, an interrupted hide could still reach its last callback and deactivate the
    // object during the show.
    _currentTween.Kill();
    _isVisible = true;
    engine::Sequence sequence = CreateSequence();
    sequence
        .AppendCallback([this] {
            PreShow.Raise();
            GetGameObject().SetActive(true);
        })
        .Append(InternalShow())
        .AppendCallback([this] {
            _currentTween = {};
            Shown.Raise();
        });
    _currentTween = sequence;
    return sequence;
}

engine::Tween VisibilityAnimator::DOHide() {
    InitializeIfNotInitialized();
    if (!_isVisible) {
        return {};
    }
    _currentTween.Kill();
    _isVisible = false;
    engine::Sequence sequence = CreateSequence();
    sequence.AppendCallback([this] { PreHide.Raise(); })
        .Append(InternalHide())
        .AppendCallback([this] {
            // Comes before Hidden, so a handler that starts a new show is not undone by a late
            // deactivation.
            GetGameObject().SetActive(false);
            _currentTween = {};
            Hidden.Raise();
        });
    _currentTween = sequence;
    return sequence;
}

}  // namespace farmshop
