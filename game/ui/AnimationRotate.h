#pragma once
#include "engine/core/Component.h"
#include "engine/motion/Tween.h"

namespace farmshop {

// Turns its object about its z axis, a full turn per `turnSeconds` at an even pace, for as long
// as the object is shown (the rays behind a badge). A turn starts from wherever the last one
// stopped.
class AnimationRotate : public engine::Component {
public:
    struct Settings {
        float turnSeconds = 3.0f;
    };

    void Configure(Settings settings) { _settings = settings; }

protected:
    // Starts a turn whenever none plays: on the first frame shown and after every showing.
    void Update() override;
    void OnDisable() override { _tween.Kill(); }

private:
    Settings _settings;
    engine::Tween _tween;
};

}  // namespace farmshop
