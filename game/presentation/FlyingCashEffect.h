#pragma once
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "game/presentation/OverlayElement.h"

namespace farmshop {

// A cash token that pops up on the player, flies to the canvas origin (the screen's bottom-left
// corner, where the overlay canvas puts the world origin) and shrinks away, then destroys itself.
// The flight is an offset from the pinned point, so the token leaves the player smoothly even
// while the player keeps walking.
class FlyingCashEffect : public OverlayElement {
public:
    static constexpr float PopSeconds = 0.2f;
    static constexpr float FlightSeconds = 1.0f;
    static constexpr float ShrinkSeconds = 1.0f;

    struct Settings {
        engine::Ref<engine::GameObject> visualContainer;
    };

    // A bare image under a visual container.
    static engine::Prefab Template();

    void Configure(Settings settings) { _settings = settings; }
    // Follows the session's player and starts the animation.
    void Init();

    engine::GameObject* VisualContainer() const override { return _settings.visualContainer.Get(); }

protected:
    engine::Transform* Anchor() const override { return _moneyAnchor.Get(); }
    void LateUpdate() override;

private:
    engine::Routine Animate();

    Settings _settings;
    engine::Ref<engine::Transform> _moneyAnchor;
    float _flight = 0.0f;  // 0 on the player, 1 at the canvas origin
};

}  // namespace farmshop
