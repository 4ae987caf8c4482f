#pragma once
// Shows the loader's progress on the loading scene's slider, every frame.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class Slider;
}

namespace farmshop {

class GameLoader;

class LoadingBar : public engine::Component {
public:
    struct Settings {
        engine::Ref<engine::Slider> slider;
        engine::Ref<GameLoader> gameLoader;
    };

    void Configure(Settings settings) { _settings = settings; }

protected:
    void Update() override;

private:
    Settings _settings;
};

}  // namespace farmshop
