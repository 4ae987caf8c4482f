/*
 * Builds a scope under the given root from whichever scene objects exist, then walks the loaded
 * scenes and has that scope inject each root object. The constructor sets the scope that
 * InjectScene uses.
 */
#include "game/scene/GameSceneLifetimeScope.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/tutorial/FloatingTutorialTextBox.h"
#include "game/ui/AndroidBackButtonService.h"
#include "game/ui/InputBlocker.h"
#include "game/ui/ScreenFade.h"
#include "game/ui/TapToContinue.h"

namespace farmshop {
namespace {

template <class T>
void RegisterIfGiven(engine::LifetimeScope::Builder& builder, T* instance) {
    // The builder is given a reference, so a null pointer must stop here; an object the scene
    // lacks is simply not registered in this scope.
    if (instance != nullptr) {
        builder.RegisterInstance(*instance);
    }
}

}  // namespace

GameSceneLifetimeScope::GameSceneLifetimeScope(engine::LifetimeScope* root,
                                               const Instances& instances) {
    engine::LifetimeScope::Builder builder(root);
    RegisterIfGiven(builder, instances.screenFade);
    RegisterIfGiven(builder, instances.backButtonService);
    RegisterIfGiven(builder, instances.inputBlocker);
    RegisterIfGiven(builder, instances.tapToContinue);
    RegisterIfGiven(builder, instances.floatingTutorialTextBox);
    _scope = builder.Build();
}

void GameSceneLifetimeScope::InjectScene(engine::World& world) {
    // Only root objects are passed on, so reaching the components of their children is left to
    // InjectGameObject.
    for (engine::Scene* scene : world.LoadedScenes()) {
        for (engine::GameObject* root : scene->RootObjects()) {
            _scope->InjectGameObject(*root);
        }
    }
}

}  // namespace farmshop
