/*
 * Flies an experience star along two hops and into the experience bar. Play draws the random
 * values, builds three tweens from them and chains them in one sequence that destroys the object
 * at its end. XPBarPosition supplies the last tween's target in the particle's own anchored
 * coordinates.
 */
#include "game/presentation/LevelUpParticle.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/motion/TweenSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/presentation/AnchorTweens.h"

namespace farmshop {

engine::Prefab LevelUpParticle::Template(Settings settings) {
    return engine::Prefab("LevelUpParticle", [settings](engine::GameObject& root) {
        root.AddComponent<engine::RectTransform>().SetSizeDelta({56.0f, 56.0f});
        auto& image = root.AddComponent<engine::Image>();
        image.SetSpriteId("ui/particles/xp");
        image.SetRaycastTarget(false);
        root.AddComponent<LevelUpParticle>().Configure(settings);
    });
}

void LevelUpParticle::Play(engine::Random& random) {
    auto* rect = GetComponent<engine::RectTransform>();
    if (rect == nullptr) {
        engine::Log::Error("Level-up particle '{}' has no RectTransform; add one to its template",
                           GetGameObject().Name());
        GetWorld().Destroy(GetGameObject());
        return;
    }
    const Settings& s = _settings;
    const glm::vec2 start = rect->AnchoredPosition();
    const glm::vec2 firstEnd = start + glm::vec2(random.Range(-s.randomRange, s.randomRange), 0.0f);
    const float height = random.Range(s.minJumpHeight, s.maxJumpHeight);
    const float duration = random.Range(s.minJumpDuration, s.maxJumpDuration);
    // A scale of 0.5 halves the hop's length, height and duration alike: a first hop from x 0 to
    // 80 is followed by one to 120, and a height of 60 drops to 30.
    const glm::vec2 secondEnd = firstEnd + s.secondJumpScale * (firstEnd - start);

    engine::Tween firstJump = AnchorJump(*rect, start, firstEnd, height, duration);
    firstJump.SetEase(engine::Ease::OutQuad);
    engine::Tween secondJump = AnchorJump(*rect, firstEnd, secondEnd, s.secondJumpScale * height,
                                          s.secondJumpScale * duration);
    secondJump.SetEase(engine::Ease::OutQuad);
    // The target is fixed here, so a bar that moves later is not followed. Without a bar it is
    // secondEnd, and the move holds the star there for its duration.
    engine::Tween move = AnchorMove(*rect, XPBarPosition(*rect, secondEnd), s.moveDuration);
    move.SetEase(engine::Ease::InQuad);

    engine::TweenSystem::Of(*this)
        .CreateSequence()
        .Append(firstJump)
        .Append(secondJump)
        .Append(move)
        .SetTarget(*this)
        .OnComplete([this] { GetWorld().Destroy(GetGameObject()); });
}

glm::vec2 LevelUpParticle::XPBarPosition(const engine::RectTransform& rect,
                                         glm::vec2 fallback) const {
    const engine::RectTransform* bar = _xpBar.Get();
    if (bar == nullptr) {
        return fallback;
    }
    const glm::vec2 screenOffset = bar->ScreenPosition() - rect.ScreenPosition();
    const engine::RectTransform* parent = rect.ParentRect();
    const glm::vec2 parentScale = parent ? parent->Frame().scale : glm::vec2(1.0f);
    const engine::Canvas* canvas = engine::Canvas::RootOf(rect.GetGameObject());
    const float scaleFactor = canvas ? canvas->ScaleFactor() : 1.0f;
    // Screen pixels become canvas units by dividing out both scales: 300 pixels at scale factor 2
    // and parent scale 1 add 150 units to the current position.
    return rect.AnchoredPosition() + screenOffset / (scaleFactor * parentScale);
}

}  // namespace farmshop
