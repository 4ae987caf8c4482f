#pragma once
// Runs the game scene's opening calls, in their order, when the scene starts.
#include <functional>
#include <vector>

#include "engine/core/Component.h"

namespace farmshop {

class GameSceneBootstrap : public engine::Component {
public:
    struct Settings {
        std::vector<std::function<void()>> start;
    };

    void Configure(Settings settings) { _settings = std::move(settings); }

protected:
    void Start() override {
        for (const std::function<void()>& call : _settings.start) {
            call();
        }
    }

private:
    Settings _settings;
};

}  // namespace farmshop
