#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/ui/RectTransform.h"

namespace farmshop {

// One experience particle: a screen element that hops sideways twice from where its template
// puts it, then flies into the experience bar and destroys itself. Distances are canvas units,
// durations seconds; the random values are drawn once, when the flight is built.
class LevelUpParticle : public engine::Component {
public:
    struct Settings {
        float minJumpHeight = 30.0f;
        float maxJumpHeight = 70.0f;
        float minJumpDuration = 0.3f;
        float maxJumpDuration = 0.7f;
        float moveDuration = 1.0f;
        float randomRange = 100.0f;
        float secondJumpScale = 0.5f;
    };

    // A small glowing XP star; `settings` are the template's flight values.
    static engine::Prefab Template(Settings settings);
    static engine::Prefab Template() { return Template(Settings{}); }

    void Configure(Settings settings) { _settings = settings; }
    // The rectangle the particle ends in; its position is read when the flight starts.
    void SetXPBar(engine::Ref<engine::RectTransform> xpBar) { _xpBar = xpBar; }
    // Builds and starts the flight. Without an experience bar it ends where the hops end.
    void Play(engine::Random& random);

private:
    // The anchored position that puts this particle on the bar's pivot.
    glm::vec2 XPBarPosition(const engine::RectTransform& rect, glm::vec2 fallback) const;

    engine::Ref<engine::RectTransform> _xpBar;
    Settings _settings;
};

}  // namespace farmshop
