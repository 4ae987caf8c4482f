/*
 * Keeps a table of commands and runs typed lines against it. HandleCommand offers the line to a
 * hook, splits it into words, looks up the first word and hands the rest to Run, which checks the
 * owner and the argument count, asks a second hook and then calls Invoke. Registration, lookup and
 * removal by name all lower the name in the same way, so the case a developer types does not
 * matter.
 */
#include "debug/CommandHandlers.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Log.h"
#include "engine/core/TextCase.h"

namespace farmshop {
namespace {

std::string_view Trim(std::string_view text) {
    // isspace is undefined for negative values, which a plain char can hold for bytes outside
    // ASCII; hence the cast.
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())) != 0) {
        text.remove_prefix(1);
    }
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())) != 0) {
        text.remove_suffix(1);
    }
    return text;
}

void AddWord(std::vector<std::string>& words, std::string_view part) {
    part = Trim(part);
    // Quotes go only when a pair encloses the whole part, and spaces inside them stay. The size
    // test keeps a lone quote from counting as both ends.
    if (part.size() >= 2 && part.front() == '"' && part.back() == '"') {
        part = part.substr(1, part.size() - 2);
    }
    // Several spaces in a row produce empty parts, which are dropped here; so is an empty pair of
    // quotes.
    if (!part.empty()) {
        words.emplace_back(part);
    }
}

// "int count", "[float scale = 1]", as a developer reads a signature.
std::string ParameterList(const std::vector<ParamInfo>& parameters) {
    std::string list;
    for (const ParamInfo& parameter : parameters) {
        if (!list.empty()) {
            list += ", ";
        }
        const std::string typed = parameter.Type + " " + parameter.Name;
        list += parameter.IsOptional ? "[" + typed + " = " + parameter.DefaultValue + "]" : typed;
    }
    return list;
}

}  // namespace

std::vector<std::string> CommandHandlers::SplitCommandLine(std::string_view commandLine) {
    std::vector<std::string> words;
    bool quoted = false;
    std::size_t start = 0;
    for (std::size_t i = 0; i < commandLine.size(); ++i) {
        // Spaces split only outside quotes: give "big box" 3 becomes give, big box and 3. A quote
        // left open takes in the rest of the line.
        if (commandLine[i] == '"') {
            quoted = !quoted;
        } else if (commandLine[i] == ' ' && !quoted) {
            AddWord(words, commandLine.substr(start, i - start));
            start = i + 1;
        }
    }
    AddWord(words, commandLine.substr(start));
    return words;
}

std::vector<const CommandHandler*> CommandHandlers::Handlers() const {
    // The table keeps ownership, so these pointers hold only until their handler is unregistered.
    std::vector<const CommandHandler*> handlers;
    handlers.reserve(_commandHandlers.size());
    for (const auto& [name, handler] : _commandHandlers) {
        handlers.push_back(handler.get());
    }
    return handlers;
}

void CommandHandlers::HandleCommand(std::string_view commandLine) {
    // A hook that returns true has dealt with the line, which is then neither logged nor looked
    // up.
    if (BeforeCommandParsedHook && BeforeCommandParsedHook(commandLine)) {
        return;
    }
    const std::vector<std::string> parts = SplitCommandLine(commandLine);
    if (parts.empty()) {
        return;
    }
    engine::Log::Info(commandLine);
    // This is a view into parts, not a copy, so it must not be kept after this call returns.
    const std::span<const std::string> arguments = std::span(parts).subspan(1);
    const auto found = _commandHandlers.find(engine::ToLowerAscii(parts.front()));
    if (found == _commandHandlers.end()) {
        if (!DefaultCommandHandler || !DefaultCommandHandler(commandLine, arguments)) {
            engine::Log::Warning("The command {} could not be found.", commandLine);
        }
        return;
    }
    Run(*found->second, commandLine, arguments);
}

void CommandHandlers::Run(const CommandHandler& handler, std::string_view commandLine,
                          std::span<const std::string> arguments) const {
    // Checked before anything is invoked, because Invoke could reach into an owner that is gone. A
    // handler without OwnerExists skips the check.
    if (handler.OwnerExists && !handler.OwnerExists()) {
        engine::Log::Error("The command handler {} has been destroyed without being unregistered.",
                           handler.MethodOrPropertyName);
        return;
    }
    if (handler.IsProperty && arguments.size() > 1) {
        engine::Log::Warning("Properties take either zero or one arguments");
        return;
    }
    const bool takesTheRest = !handler.Parameters.empty() && handler.Parameters.back().IsParamArray;
    // Only too many arguments are refused here; too few are left to Invoke, whose false result
    // leads to the messages below.
    if (!takesTheRest && arguments.size() > handler.Parameters.size()) {
        engine::Log::Warning("The command {} expects at most {} arguments", commandLine,
                             handler.Parameters.size());
        return;
    }
    // The sense is the reverse of BeforeCommandParsedHook: here false stops the command.
    if (BeforeCommandExecutedHook && !BeforeCommandExecutedHook(handler, arguments)) {
        return;
    }
    if (handler.Invoke(arguments)) {
        return;
    }
    if (handler.IsProperty) {
        engine::Log::Warning("Invalid argument to property command {} - expected {}",
                             handler.CommandName, handler.Parameters.front().Type);
    } else {
        engine::Log::Warning("The command {} expects the arguments {}", handler.CommandName,
                             ParameterList(handler.Parameters));
    }
}

void CommandHandlers::RegisterCommandHandler(CommandHandler handler) {
    // This refers into handler, so it must not be read once handler is moved into the table at the
    // end.
    const std::string& name = handler.CommandName;
    if (name.find(' ') != std::string::npos) {
        engine::Log::Warning(
            "Invalid command name {}. Command names cannot contain spaces. Ignoring.", name);
        return;
    }
    std::string key = engine::ToLowerAscii(name);
    // The first registration wins; a later one differing only in case, such as Give after give, is
    // dropped with a warning.
    if (_commandHandlers.contains(key)) {
        const std::string declaring = handler.Type.empty() ? "" : handler.Type + ".";
        engine::Log::Warning(
            "A command handler has already been registered for the command {}. Ignoring {}{}.",
            name, declaring, handler.MethodOrPropertyName);
        return;
    }
    _commandHandlers.emplace(std::move(key), std::make_unique<CommandHandler>(std::move(handler)));
}

void CommandHandlers::UnregisterCommandHandlers(const void* owner) {
    // Removes every handler with this owner pointer, so passing null removes those registered
    // without an owner.
    std::erase_if(_commandHandlers,
                  [owner](const auto& entry) { return entry.second->Owner == owner; });
}

// Returns false when no command has that name.
bool CommandHandlers::UnregisterCommandHandler(std::string_view commandName) {
    return _commandHandlers.erase(engine::ToLowerAscii(commandName)) > 0;
}

}  // namespace farmshop
