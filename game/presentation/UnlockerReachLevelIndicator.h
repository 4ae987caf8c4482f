#pragma once
#include "engine/core/Handle.h"
#include "engine/core/Scene.h"
#include "engine/motion/Tween.h"
#include "engine/ui/Label.h"
#include "game/presentation/OverlayElement.h"

namespace farmshop {

// The badge over a locked element that names the level it needs. It grows in when created and
// lives until its owner calls Destroy, which shrinks it away and then removes it.
class UnlockerReachLevelIndicator : public OverlayElement {
public:
    static constexpr float ScaleSeconds = 0.3f;

    struct Settings {
        engine::Ref<engine::GameObject> visualContainer;
        engine::Ref<engine::Label> levelText;
        engine::Ref<engine::Transform> scaleContainer;
    };

    // A level label in a scaled container.
    static engine::Prefab Template();

    void Configure(Settings settings) { _settings = settings; }
    void Init(engine::Transform& anchor, int levelRequirement);
    // Shrinks the badge to nothing, then destroys it; calling it again restarts the shrink.
    void Destroy();

    engine::GameObject* VisualContainer() const override { return _settings.visualContainer.Get(); }
    engine::Label* LevelText() const { return _settings.levelText.Get(); }
    engine::Transform* ScaleContainer() const { return _settings.scaleContainer.Get(); }

protected:
    engine::Transform* Anchor() const override { return _anchor.Get(); }

private:
    Settings _settings;
    engine::Ref<engine::Transform> _anchor;
    engine::Tween _scaleTween;
};

}  // namespace farmshop
