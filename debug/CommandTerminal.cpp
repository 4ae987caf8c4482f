/*
 * Drives an unseen text field and a short-lived hint canvas from one surviving terminal per world.
 * Awake decides which terminal stays and gives it the field, Inject accepts the scope only when
 * that field exists, and opening needs both. The hint canvas's handle is the open state:
 * LateUpdate feeds it as long as the field has focus and ends the session once focus is gone.
 */
#include "debug/CommandTerminal.h"

#include <string>

#include "debug/CommandTerminalHints.h"
#include "debug/CommandTerminalHintsCanvas.h"
#include "debug/HelpCommand.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/TextField.h"
#include "services/core/ICommandHandlers.h"

namespace farmshop {

void CommandTerminal::Awake() {
    for (const CommandTerminal* terminal : GetWorld().FindObjectsByType<CommandTerminal>(true)) {
        if (terminal != this) {
            GetWorld().Destroy(GetGameObject());
            return;
        }
    }
    GetWorld().DontDestroyOnLoad(GetGameObject());
    auto& keyboard = GetWorld()
                         .CreateGameObject("TerminalKeyboard", &GetTransform())
                         .AddComponent<engine::TextField>();
    keyboard.SetNavigable(false);
    // Only marks the text as confirmed and drops focus; the command itself runs later, when
    // LateUpdate finds the field unfocused.
    keyboard.Submitted.Subscribe([this](const std::string& /*text*/) {
        _done = true;
        _keyboard->Blur();
    });
    _keyboard = keyboard;
}

void CommandTerminal::Inject(engine::LifetimeScope& scope) {
    // A duplicate leaves Awake before it makes a keyboard, so the null check keeps it from
    // registering Help; the scope check ignores a second injection.
    if (_keyboard.Get() == nullptr || _scope != nullptr) {
        return;  // a later terminal, going
    }
    _scope = &scope;
    _commandHandlers = scope.TryResolve<ICommandHandlers>();
    if (_commandHandlers != nullptr) {
        _commandHandlers->RegisterCommandHandler(MakeHelpCommand(this, *_commandHandlers));
    }
}

CommandTerminal::~CommandTerminal() {
    if (_commandHandlers != nullptr) {
        _commandHandlers->UnregisterCommandHandlers(this);
    }
}

void CommandTerminal::OpenTerminalKeyboard() {
    engine::TextField* keyboard = _keyboard.Get();
    if (KeyboardOpen() || _scope == nullptr || keyboard == nullptr) {
        return;
    }
    // Left set from an earlier confirmed session, it would run the text of one that was cancelled.
    _done = false;
    keyboard->SetText("");
    keyboard->Focus();
    _hints =
        *_scope->Instantiate(GetWorld(), CommandTerminalHintsCanvas::Template(), &GetTransform())
             .GetComponent<CommandTerminalHintsCanvas>();
    _hints->RefreshHintText("");
}

// After the keyboard's Update, so the hints show this frame's typing.
void CommandTerminal::LateUpdate() {
    engine::TextField* keyboard = _keyboard.Get();
    if (!KeyboardOpen() || keyboard == nullptr) {
        return;
    }
    if (keyboard->Focused()) {
        _hints->RefreshHintText(keyboard->Text());
        return;
    }
    KeyboardClosed();
}

void CommandTerminal::KeyboardClosed() {
    GetWorld().Destroy(_hints->GetGameObject());
    // Cleared before the command runs, so KeyboardOpen() is already false if the command opens the
    // terminal again.
    _hints = nullptr;
    if (_done && _commandHandlers != nullptr) {
        if (const auto command =
                CommandTerminalHints::TryGetCommandString(_keyboard->Text(), *_commandHandlers)) {
            _commandHandlers->HandleCommand(*command);
        }
    }
}

}  // namespace farmshop
