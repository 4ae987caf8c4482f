#pragma once
// The game scene's composition scope: under the root's (when there is one), it registers the
// scene's own framework objects, so popups and tutorial parts of the scene can be handed them,
// and gives every Injectable component of the scene its services once the scene is built.
//
//   auto& scope = object.AddComponent<GameSceneLifetimeScope>(root, instances);
//   scope.InjectScene(world);
//
// Lives as long as the scene's object; a scene built without a root finds only its own
// registrations (tests that need no framework services).
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/LifetimeScope.h"

namespace engine {
class World;
}

namespace farmshop {

class AndroidBackButtonService;
class FloatingTutorialTextBox;
class InputBlocker;
class ScreenFade;
class TapToContinue;

class GameSceneLifetimeScope : public engine::Component {
public:
    struct Instances {
        ScreenFade* screenFade = nullptr;
        AndroidBackButtonService* backButtonService = nullptr;
        InputBlocker* inputBlocker = nullptr;
        TapToContinue* tapToContinue = nullptr;
        FloatingTutorialTextBox* floatingTutorialTextBox = nullptr;
    };

    GameSceneLifetimeScope(engine::LifetimeScope* root, const Instances& instances);

    engine::LifetimeScope& Scope() { return *_scope; }
    // Hands the scope to every Injectable component of the loaded scenes.
    void InjectScene(engine::World& world);

private:
    std::unique_ptr<engine::LifetimeScope> _scope;
};

}  // namespace farmshop
