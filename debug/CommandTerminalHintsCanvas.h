#pragma once
// The hint list a command terminal shows while it is open: a dark panel under the input line with
// CommandTerminalHints' text (the help for an empty input, else the matching commands with the
// typed part coloured), as tall as its lines. A terminal makes it from the template through the
// container, which hands it the command registry, and destroys it when it closes.
//
//   auto& hints = scope.Instantiate(world, CommandTerminalHintsCanvas::Template(), parent)
//                     .GetComponent<CommandTerminalHintsCanvas>();
//   hints->RefreshHintText(field.Text());   // every frame; only a change of length redraws
//
// Traps: without a registry in the container it shows nothing.
#include <optional>
#include <string_view>
#include <utility>

#include "debug/CommandTerminalHints.h"
#include "debug/ConsolePanel.h"
#include "engine/core/Component.h"
#include "engine/core/LifetimeScope.h"
#include "engine/core/Scene.h"

namespace farmshop {

class CommandTerminalHintsCanvas : public engine::Component, public engine::Injectable {
public:
    struct Settings {
        ConsolePanel panel;
    };

    static engine::Prefab Template();

    void Configure(Settings settings) { _settings = std::move(settings); }
    void Inject(engine::LifetimeScope& scope) override;
    void RefreshHintText(std::string_view text);

private:
    Settings _settings;
    std::optional<CommandTerminalHints> _hints;
};

}  // namespace farmshop
