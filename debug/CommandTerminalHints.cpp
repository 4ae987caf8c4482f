/*
 * Matches typed text against the command registry, both to describe the candidates and to complete
 * a shortened name. Either way the first word goes through the same prefix search, so a single
 * match in the hint list is also the one that completion picks. Only the hint text keeps state
 * between calls; forming and running a command is static and reports failures through the log.
 */
#include "debug/CommandTerminalHints.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/TextCase.h"
#include "services/core/ICommandHandlers.h"

namespace farmshop {
namespace {

std::string Colored(std::string_view text, const char* color) {
    return "<color=" + std::string(color) + ">" + std::string(text) + "</color>";
}

// Splits at spaces only, quotes having no meaning here: "a  b" gives "a" and "b", the empty piece
// between them being skipped. At the last word find yields npos, which min clamps to the size, so
// start passes the end and the loop stops.
std::vector<std::string> Words(std::string_view text) {
    std::vector<std::string> words;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t space = std::min(text.find(' ', start), text.size());
        if (space > start) {
            words.emplace_back(text.substr(start, space - start));
        }
        start = space + 1;
    }
    return words;
}

// Filters the registry's list in place, which keeps its order; the handlers pointed to still
// belong to the registry.
std::vector<const CommandHandler*> StartingWith(std::string_view prefix,
                                                const ICommandHandlers& commands) {
    std::vector<const CommandHandler*> matches = commands.Handlers();
    std::erase_if(matches, [prefix](const CommandHandler* handler) {
        return !engine::StartsWithIgnoringCase(handler->CommandName, prefix);
    });
    return matches;
}

// prefixLength must not exceed the name's length, or substr throws; the prefix match in
// CommandList sees to that. With AddCash as the only match, "addc 5" colours "AddC" as typed,
// "ash" as the rest, and [amount] as typed because 0 + 1 < 2 words; "addc" alone leaves [amount]
// plain.
std::string HintLine(const CommandHandler& handler, std::size_t prefixLength, bool onlyMatch,
                     std::size_t typedWords) {
    const std::string_view name = handler.CommandName;
    std::string line = Colored(name.substr(0, prefixLength), CommandTerminalHints::TypedColor);
    const std::string_view rest = name.substr(prefixLength);
    line += onlyMatch ? Colored(rest, CommandTerminalHints::RestColor) : std::string(rest);
    for (std::size_t i = 0; i < handler.Parameters.size(); ++i) {
        const std::string parameter = " [" + handler.Parameters[i].Name + "]";
        line +=
            i + 1 < typedWords ? Colored(parameter, CommandTerminalHints::TypedColor) : parameter;
    }
    if (!handler.Description.empty()) {
        line += " - " + handler.Description;
    }
    return line;
}

}  // namespace

bool CommandTerminalHints::RefreshHintText(std::string_view text) {
    // _lastLength starts at -1, which no text has, so a first empty text still yields the help.
    if (static_cast<int>(text.size()) == _lastLength) {
        return false;
    }
    _lastLength = static_cast<int>(text.size());
    _text = text.empty() ? HelpText : CommandList(text, _commands);
    return true;
}

std::string CommandTerminalHints::CommandList(std::string_view text,
                                              const ICommandHandlers& commands) {
    const std::vector<std::string> words = Words(text);
    // Reached by text made of spaces alone, which is not empty but holds no word.
    if (words.empty()) {
        return "Invalid command string.";
    }
    const std::vector<const CommandHandler*> matches = StartingWith(words.front(), commands);
    if (matches.empty()) {
        return "No commands start with provided text.";
    }
    std::string list;
    for (const CommandHandler* handler : matches) {
        if (!list.empty()) {
            list += '\n';
        }
        list += HintLine(*handler, words.front().size(), matches.size() == 1, words.size());
    }
    return list;
}

std::optional<std::string> CommandTerminalHints::TryGetCommandString(
    std::string_view input, const ICommandHandlers& commands) {
    const std::vector<std::string> words = Words(input);
    const std::vector<const CommandHandler*> matches = words.empty()
                                                           ? std::vector<const CommandHandler*>{}
                                                           : StartingWith(words.front(), commands);
    if (matches.size() > 1) {
        engine::Log::Error("There are more than one matching command");
        return std::nullopt;
    }
    if (matches.empty()) {
        engine::Log::Error("No command " + std::string(input));
        return std::nullopt;
    }
    // The leading run of letters, digits and underscores (a regular expression's ^\w+); an
    // input that opens otherwise is run as it was typed.
    const auto wordEnd = std::ranges::find_if(
        input, [](unsigned char c) { return std::isalnum(c) == 0 && c != '_'; });
    if (wordEnd == input.begin()) {
        return std::string(input);
    }
    // "addc 5" becomes "AddCash 5": only the leading run is replaced, and the rest keeps its
    // spacing and quotes for the registry to split.
    return matches.front()->CommandName + std::string(wordEnd, input.end());
}

std::vector<std::string> CommandTerminalHints::RunCommandString(std::string_view input,
                                                                ICommandHandlers& commands) {
    // Starts before the command is formed, so the errors of TryGetCommandString are among the
    // lines returned.
    const engine::LogCapture capture;
    if (const std::optional<std::string> command = TryGetCommandString(input, commands)) {
        commands.HandleCommand(*command);
    }
    std::vector<std::string> lines;
    for (const engine::LogLine& logged : capture.Lines()) {
        lines.push_back(logged.text);
    }
    return lines;
}

}  // namespace farmshop
