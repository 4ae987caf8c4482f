/*
 * Loops a scale animation on a button and returns the button to scale 1 whenever the loop is
 * stopped. `Update` checks every frame whether a sequence is playing, so it also restarts the loop
 * after the object was hidden or reduced motion was switched off.
 */
#include "game/ui/BounceAnimation.h"

#include "engine/core/World.h"
#include "engine/motion/TweenSystem.h"
#include "game/session/AccessibilityOptions.h"

namespace farmshop {
namespace {

constexpr float kShakeStrength = 0.02f;
constexpr int kShakeVibrato = 10;
constexpr float kShakeRandomness = 90.0f;

}  // namespace

// Reduced motion keeps the button still: its colour and caption still say it is there.
void BounceAnimation::Update() {
    engine::Transform* button = _settings.targetButton.Get();
    if (AccessibilityOptions::Of(*this).ReducedMotion()) {
        StopBouncing();
        return;
    }
    if (!button || _sequence.IsActive()) {
        return;
    }
    engine::TweenSystem& tweens = engine::TweenSystem::Of(*this);
    const float duration = _settings.animationDuration;
    engine::Sequence sequence = tweens.CreateSequence();
    // With the default settings a cycle lasts 3 * 0.5 + 1 = 2.5 seconds.
    sequence
        .Append(
            tweens.Scale(*button, _settings.scaleUpSize, duration).SetEase(engine::Ease::OutBounce))
        .Append(
            tweens.ShakeScale(*button, duration, kShakeStrength, kShakeVibrato, kShakeRandomness))
        .Append(tweens.Scale(*button, 1.0f, duration).SetEase(engine::Ease::OutBounce))
        .AppendInterval(_settings.idleTime)
        .SetLoops(-1);
    _sequence = sequence;
}

void BounceAnimation::OnDisable() {
    StopBouncing();
}

void BounceAnimation::StopBouncing() {
    // Under reduced motion this runs every frame; returning early leaves the button's scale alone
    // once the loop has ended.
    if (!_sequence.IsActive()) {
        return;
    }
    _sequence.Kill();
    // The kill can land in the middle of a swell, so the size is put back by hand.
    if (engine::Transform* button = _settings.targetButton.Get()) {
        button->SetLocalScale(glm::vec3(1.0f));
    }
}

}  // namespace farmshop
