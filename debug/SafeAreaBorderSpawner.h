#pragma once
// Shows where the screen's safe area lies: ToggleSafeAreaBorder puts a thin green outline inside
// the scene's SafeAreaContainer (the HUD's), or takes it away again. The developer's console
// reaches it as "ToggleSafeAreaBorder", registered when the spawner is injected.
//
//   auto& spawner = object.AddComponent<SafeAreaBorderSpawner>();
//   scope.InjectGameObject(object);          // registers the command
//   spawner.ToggleSafeAreaBorder();
//
// Traps: the command is taken back in the destructor, as the input blocker does, since a spawner
// on an object that never woke would not hear OnDestroy. Without a container in the loaded scenes
// a toggle only warns.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/LifetimeScope.h"

namespace engine {
class RectTransform;
}

namespace farmshop {

class ICommandHandlers;

class SafeAreaBorderSpawner : public engine::Component, public engine::Injectable {
public:
    void Inject(engine::LifetimeScope& scope) override;
    void ToggleSafeAreaBorder();
    ~SafeAreaBorderSpawner() override;

private:
    void SpawnBorder();

    ICommandHandlers* _commandHandlers = nullptr;
    engine::Ref<engine::RectTransform> _safeAreaBorder;
};

}  // namespace farmshop
