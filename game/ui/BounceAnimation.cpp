#include "game/ui/BounceAnimation.h"

#include "engine/motion/TweenSystem.h"

namespace farmshop {
namespace {

constexpr float kShakeStrength = 0.02f;
constexpr int kShakeVibrato = 10;
constexpr float kShakeRandomness = 90.0f;

}  // namespace

void BounceAnimation::Update() {
    engine::Transform* button = _settings.targetButton.Get();
    if (!button || _sequence.IsActive()) {
        return;
    }
    engine::TweenSystem& tweens = engine::TweenSystem::Of(*this);
    const float duration = _settings.animationDuration;
    engine::Sequence sequence = tweens.CreateSequence();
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
    _sequence.Kill();
    if (engine::Transform* button = _settings.targetButton.Get()) {
        button->SetLocalScale(glm::vec3(1.0f));
    }
}

}  // namespace farmshop
