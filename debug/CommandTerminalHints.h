#pragma once
// The text of the hint list a command terminal shows under its input, and the command line it
// forms from what was typed; shared by every console, whatever draws it.
//
//   CommandTerminalHints hints(commands);
//   if (hints.RefreshHintText(typed)) { label.SetText(hints.Text()); }
//   if (auto line = CommandTerminalHints::TryGetCommandString(typed, commands)) {
//       commands.HandleCommand(*line);
//   }
//   auto shown = CommandTerminalHints::RunCommandString(typed, commands);  // what that logged
//
// The list names each command starting with the first typed word (any letter case), the typed
// part of its name coloured, its parameters in brackets (the ones already typed coloured) and
// its description. Colours are rich-text tags: <color=#RRGGBB>text</color>.
// Traps: RefreshHintText looks at the text's length only, as a terminal calls it every frame;
// an edit that keeps the length shows the old hints.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace farmshop {

class ICommandHandlers;

class CommandTerminalHints {
public:
    static constexpr const char* HelpText =
        "Type command that you want to call.\nType 'help' to print list of all commands on "
        "console.\nWhen you start typing all available commands starting with your text will be "
        "displayed.\nYou don't have to input complete command if only one begins with your text.";
    static constexpr const char* TypedColor = "#0079FF";
    static constexpr const char* RestColor = "#00D1FF";

    explicit CommandTerminalHints(const ICommandHandlers& commands) : _commands(commands) {}

    // True when the text changed: the help for an empty input, else the command list.
    bool RefreshHintText(std::string_view text);
    const std::string& Text() const { return _text; }

    // One line per command that starts with the text's first word.
    static std::string CommandList(std::string_view text, const ICommandHandlers& commands);
    // The input with its first word completed to the one command it begins; none (and an error
    // in the log) when it begins several or none.
    static std::optional<std::string> TryGetCommandString(std::string_view input,
                                                          const ICommandHandlers& commands);
    // Forms the command and runs it: the log lines that wrote, which a console shows as the
    // result.
    static std::vector<std::string> RunCommandString(std::string_view input,
                                                     ICommandHandlers& commands);

private:
    const ICommandHandlers& _commands;
    int _lastLength = -1;
    std::string _text;
};

}  // namespace farmshop
