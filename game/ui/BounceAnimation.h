#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/motion/Sequence.h"

namespace farmshop {

// Draws the eye to a button while it is shown: it swells with a bounce, quivers, bounces back to
// its size and rests, over and over. A hidden button comes back at rest, and under reduced motion
// it keeps still.
class BounceAnimation : public engine::Component {
public:
    struct Settings {
        engine::Ref<engine::Transform> targetButton;
        float scaleUpSize = 1.2f;
        float animationDuration = 0.5f;  // of each of the swell, the quiver and the return
        float idleTime = 1.0f;
    };

    void Configure(Settings settings) { _settings = settings; }

protected:
    // Starts the bouncing whenever it is not playing: on the first frame shown and after every
    // showing.
    void Update() override;
    void OnDisable() override;

private:
    void StopBouncing();

    Settings _settings;
    engine::Tween _sequence;
};

}  // namespace farmshop
