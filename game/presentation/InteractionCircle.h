#pragma once
#include "engine/core/Handle.h"
#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "game/presentation/OverlayElement.h"

namespace farmshop {

class InteractiveSpot;

// The progress ring over an interactive spot: its radial fill is the spot's progress, the icon
// in it is the spot's circle icon (hidden when the spot has none), and the whole circle is
// active only while the progress is above 0. A hidden spot resets its progress, which hides the
// circle too. The circle lives until its owner destroys it.
class InteractionCircle : public OverlayElement {
public:
    struct Settings {
        engine::Ref<engine::GameObject> visualContainer;
        engine::Ref<engine::Image> progressCircle;  // radial fill
        engine::Ref<engine::Image> icon;
    };

    // A radial ring with an icon in its middle.
    static engine::Prefab Template();

    // Unsubscribes here rather than in OnDestroy, which never runs for a circle made under an
    // inactive canvas that was not shown before it went.
    ~InteractionCircle() override;

    void Configure(Settings settings) { _settings = settings; }
    void Init(InteractiveSpot& interactiveSpot);

    engine::GameObject* VisualContainer() const override { return _settings.visualContainer.Get(); }
    engine::Image* ProgressCircle() const { return _settings.progressCircle.Get(); }
    engine::Image* Icon() const { return _settings.icon.Get(); }

protected:
    engine::Transform* Anchor() const override;

private:
    void OnProgressChanged(InteractiveSpot& spot);

    Settings _settings;
    engine::Ref<InteractiveSpot> _interactiveSpot;
};

}  // namespace farmshop
