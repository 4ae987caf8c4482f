/*
 * Creates a transparent, full-screen image that catches touches while its object is active, and
 * registers a console command that flips it. Inject registers the command and the destructor
 * removes it, both through the handler pointer kept in between.
 */
#include "game/ui/InputBlocker.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/PopupWidgets.h"
#include "services/core/ICommandHandlers.h"
#include "services/core/MakeCommand.h"

namespace farmshop {

InputBlocker& InputBlocker::Create(engine::RectTransform& screen) {
    engine::Image& cover = AddImage(screen, "InputBlocker", "square", {0.0f, 0.0f});
    cover.SetColor({0.0f, 0.0f, 0.0f, 0.0f});  // invisible, yet hit by every touch
    StretchOverParent(RectOf(cover));
    engine::GameObject& object = cover.GetGameObject();
    auto& blocker = object.AddComponent<InputBlocker>();
    object.SetActive(false);
    return blocker;
}

void InputBlocker::Inject(engine::LifetimeScope& scope) {
    // The handlers are optional: without them the blocker works but has no command, and the
    // destructor has nothing to remove.
    _commandHandlers = scope.TryResolve<ICommandHandlers>();
    if (_commandHandlers == nullptr) {
        return;
    }
    // The command captures the world, not this blocker, so it flips the first one found there.
    engine::World* world = &GetWorld();
    _commandHandlers->RegisterCommandHandler(
        MakeCommand(this, "ToggleInputBlocker", "Toggles active state of input blocker", {},
                    std::function<void()>([world] { ToggleInputBlocker(*world); })));
}

InputBlocker::~InputBlocker() {
    if (_commandHandlers != nullptr) {
        _commandHandlers->UnregisterCommandHandlers(this);
    }
}

void InputBlocker::SetActive(bool isActive) {
    GetGameObject().SetActive(isActive);
}

void InputBlocker::ToggleInputBlocker(engine::World& world) {
    // The true includes inactive objects; without it a hidden blocker could not be switched on
    // again.
    if (InputBlocker* blocker = world.FindFirstObjectByType<InputBlocker>(true)) {
        blocker->SetActive(!blocker->GetGameObject().ActiveSelf());
    }
}

}  // namespace farmshop
