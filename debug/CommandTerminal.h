#pragma once
// The phone's command terminal: OpenTerminalKeyboard (a debug button's) opens the on-screen
// keyboard with an empty text and the hint list; while the keyboard is up the hints follow what
// it holds, and once it closes the list goes and, when the text was confirmed (Return, the
// keyboard's done), the command it begins runs. It owns the terminals' Help command.
//
//   engine::GameObject& object = world.CreateGameObject("CommandTerminal");
//   object.AddComponent<CommandTerminal>();
//   rootScope.InjectGameObject(object);    // registers Help
//   terminal.OpenTerminalKeyboard();
//
// The keyboard is a text field without a picture: focusing it starts Input's text input, which a
// phone shows as its keyboard; Escape or a tap elsewhere closes it without running anything.
// Traps: only the first terminal of a world lives, kept across scene loads; later ones destroy
// themselves when they wake and register nothing. Put it on a root object.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/LifetimeScope.h"

namespace engine {
class TextField;
}

namespace farmshop {

class CommandTerminalHintsCanvas;
class ICommandHandlers;

class CommandTerminal : public engine::Component, public engine::Injectable {
public:
    ~CommandTerminal() override;
    void Inject(engine::LifetimeScope& scope) override;
    void OpenTerminalKeyboard();
    bool KeyboardOpen() const { return _hints.Get() != nullptr; }

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    void KeyboardClosed();

    engine::LifetimeScope* _scope = nullptr;
    ICommandHandlers* _commandHandlers = nullptr;
    engine::Ref<engine::TextField> _keyboard;
    engine::Ref<CommandTerminalHintsCanvas> _hints;
    bool _done = false;
};

}  // namespace farmshop
