#pragma once
// The developer's console of a desktop window: the backquote key opens a command line across the
// top of the screen, with the hint list under it; Enter completes the line to the one command it
// begins, runs it and closes the console, and what that logged shows under the line for a few
// seconds. The backquote again closes it without running anything.
//
//   engine::GameObject& object = world.CreateGameObject("PCTerminalConsole");
//   object.AddComponent<PCTerminalConsole>();
//   rootScope.InjectGameObject(object);   // the registry, and the container of the hint list
//
// While open the field keeps the focus, so text input stays on and the keys type text
// (Input::Typing): they neither steer the farmer nor press the back button.
// Traps: put it on a root object; it keeps itself across scene loads, its hint list with it.
#include <string>

#include "debug/ConsolePanel.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/LifetimeScope.h"

namespace engine {
class TextField;
}

namespace farmshop {

class CommandTerminalHintsCanvas;
class ICommandHandlers;

class PCTerminalConsole : public engine::Component, public engine::Injectable {
public:
    static constexpr double OutputSeconds = 6.0;  // of unscaled time

    void Inject(engine::LifetimeScope& scope) override;
    bool IsOpen() const { return _hints.Get() != nullptr; }
    void Open();
    void Close();

protected:
    void Awake() override;
    void Update() override;
    void LateUpdate() override;

private:
    void BuildCanvas();
    void Run(const std::string& line);
    void ShowOutput(const std::string& text);

    engine::LifetimeScope* _scope = nullptr;
    ICommandHandlers* _commandHandlers = nullptr;
    engine::Ref<engine::TextField> _field;
    ConsolePanel _output;
    engine::Ref<CommandTerminalHintsCanvas> _hints;
    double _outputHiddenAt = 0.0;
};

}  // namespace farmshop
