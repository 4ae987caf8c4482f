/*
 * Builds a level badge and runs its life through a single scale tween. Init writes the level and
 * grows the badge from nothing; Destroy replaces that tween with a shrink whose completion removes
 * the object. The shared _scaleTween lets the second animation stop the first.
 */
#include "game/presentation/UnlockerReachLevelIndicator.h"

#include <string>

#include "engine/core/World.h"
#include "engine/motion/TweenSystem.h"
#include "engine/ui/Image.h"

namespace farmshop {

engine::Prefab UnlockerReachLevelIndicator::Template() {
    return engine::Prefab("UnlockerReachLevelIndicator", [](engine::GameObject& root) {
        engine::World& world = root.GetWorld();
        auto& rect = root.AddComponent<engine::RectTransform>();
        auto& visuals = engine::RectTransform::CreateObject(world, "Visuals", &rect);
        // Scaling acts on this inner container, which leaves the scale of the visual container and
        // the root alone.
        auto& scaled = engine::RectTransform::CreateObject(world, "ScaleContainer", &visuals);
        scaled.SetSizeDelta({170.0f, 170.0f});
        auto& star = scaled.GetGameObject().AddComponent<engine::Image>();
        star.SetSpriteId("star");
        star.SetRaycastTarget(false);
        auto& text = engine::RectTransform::CreateObject(world, "LevelText", &scaled);
        text.SetSizeDelta({170.0f, 90.0f});
        auto& label = text.GetGameObject().AddComponent<engine::Label>();
        label.SetFontSize(64.0f);
        label.SetAlignment(engine::TextAnchor::MiddleCenter);
        label.SetColor({1.0f, 1.0f, 1.0f, 1.0f});
        label.SetRaycastTarget(false);
        // Settings is filled by position: container, label, scale container.
        root.AddComponent<UnlockerReachLevelIndicator>().Configure(
            {visuals.GetGameObject(), label, scaled.GetTransform()});
    });
}

void UnlockerReachLevelIndicator::Init(engine::Transform& anchor, int levelRequirement) {
    _anchor = anchor;
    if (engine::Label* text = _settings.levelText.Get()) {
        text->SetText(std::to_string(levelRequirement));
    }
    if (engine::Transform* scaled = _settings.scaleContainer.Get()) {
        // Set to zero before the tween is made, so the badge grows from nothing; OutBack
        // overshoots full size a little before settling.
        scaled->SetLocalScale(glm::vec3(0.0f));
        _scaleTween = engine::TweenSystem::Of(*this)
                          .Scale(*scaled, 1.0f, ScaleSeconds)
                          .SetEase(engine::Ease::OutBack);
    }
}

void UnlockerReachLevelIndicator::Destroy() {
    engine::Transform* scaled = _settings.scaleContainer.Get();
    // With nothing to scale there is no tween to wait for, so the badge goes at once.
    if (scaled == nullptr) {
        GetWorld().Destroy(GetGameObject());
        return;
    }
    // Stops a grow still running, or an earlier shrink, so that two tweens do not write the same
    // scale.
    _scaleTween.Kill();
    // The object outlives this call by the 0.3 seconds of the shrink, and InBack swells it
    // slightly before it contracts.
    _scaleTween = engine::TweenSystem::Of(*this)
                      .Scale(*scaled, 0.0f, ScaleSeconds)
                      .SetEase(engine::Ease::InBack)
                      .SetTarget(*this)
                      .OnComplete([this] { GetWorld().Destroy(GetGameObject()); });
}

}  // namespace farmshop
