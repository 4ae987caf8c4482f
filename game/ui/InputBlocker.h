#pragma once
// A cover over the whole screen that swallows every touch while it is shown; the developer's
// console toggles it ("ToggleInputBlocker") to try the game with input held off.
//
//   InputBlocker& blocker = InputBlocker::Create(screenRoot);   // hidden
//   blocker.Inject(scope);                                       // registers its command
//   blocker.SetActive(true);
#include "engine/core/Component.h"
#include "engine/core/LifetimeScope.h"

namespace engine {
class RectTransform;
class World;
}  // namespace engine

namespace farmshop {

class ICommandHandlers;

class InputBlocker : public engine::Component, public engine::Injectable {
public:
    static InputBlocker& Create(engine::RectTransform& screen);

    void Inject(engine::LifetimeScope& scope) override;
    void SetActive(bool isActive);
    // Flips the scene's blocker, found also while it is hidden.
    static void ToggleInputBlocker(engine::World& world);

    // Takes the command back here rather than in OnDestroy: a blocker never shown was never
    // awakened, so it would not hear of its destruction.
    ~InputBlocker() override;

private:
    ICommandHandlers* _commandHandlers = nullptr;
};

}  // namespace farmshop
