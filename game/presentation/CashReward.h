#pragma once
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/ui/Label.h"
#include "game/presentation/OverlayElement.h"

namespace farmshop {

// The "+amount" text that pops above a collected cash pile, rises and shrinks away, then
// destroys itself (about 1.6 seconds in all).
class CashReward : public OverlayElement {
public:
    static constexpr float PopScale = 1.5f;
    static constexpr float PopSeconds = 0.3f;
    static constexpr float RiseDistance = 200.0f;  // canvas units
    static constexpr float RiseSeconds = 1.0f;
    static constexpr float ShrinkSeconds = 0.3f;

    struct Settings {
        engine::Ref<engine::GameObject> visualContainer;
        engine::Ref<engine::RectTransform> animationMoveParent;
        engine::Ref<engine::Label> text;
    };

    // A bare label under a visual container, moved as a whole.
    static engine::Prefab Template();

    void Configure(Settings settings) { _settings = settings; }
    // Shows "+amount" over `anchor` and starts the animation.
    void Init(int amount, engine::Transform& anchor);

    engine::GameObject* VisualContainer() const override { return _settings.visualContainer.Get(); }
    engine::RectTransform* AnimationMoveParent() const {
        return _settings.animationMoveParent.Get();
    }
    engine::Label* Text() const { return _settings.text.Get(); }

protected:
    engine::Transform* Anchor() const override { return _anchor.Get(); }

private:
    engine::Routine Animate();

    Settings _settings;
    engine::Ref<engine::Transform> _anchor;
};

}  // namespace farmshop
