/*
 * Joins CommandTerminalHints, which decides the text, to a ConsolePanel, which draws it. The
 * template builds canvas and panel, injection supplies the registry the hints need, and after that
 * a refresh reaches the panel only when the text was rebuilt.
 */
#include "debug/CommandTerminalHintsCanvas.h"

#include "engine/core/GameObject.h"
#include "services/core/ICommandHandlers.h"

namespace farmshop {

engine::Prefab CommandTerminalHintsCanvas::Template() {
    return engine::Prefab("CommandTerminalHintsCanvas", [](engine::GameObject& root) {
        engine::RectTransform& canvas = AddConsoleCanvas(root);
        root.AddComponent<CommandTerminalHintsCanvas>().Configure(
            {.panel = AddConsolePanel(canvas, "CommandHints", kConsoleTextTop)});
    });
}

void CommandTerminalHintsCanvas::Inject(engine::LifetimeScope& scope) {
    if (const auto* commands = scope.TryResolve<ICommandHandlers>()) {
        // Made only now because the hints keep a reference to the registry.
        _hints.emplace(*commands);
    }
}

void CommandTerminalHintsCanvas::RefreshHintText(std::string_view text) {
    if (_hints && _hints->RefreshHintText(text)) {
        _settings.panel.Show(_hints->Text());
    }
}

}  // namespace farmshop
