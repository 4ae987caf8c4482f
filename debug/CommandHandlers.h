#pragma once
// The working command registry of a debug run: commands under their lower-case names, run from a
// typed line. Names keep their letter case for display; lookups ignore it.
//
//   CommandHandlers commands;
//   commands.RegisterCommandHandler(MakeCommand(this, "AddCash", "Adds cash", {"amount"}, ...));
//   commands.HandleCommand("addcash 500");
//
// A line splits at spaces outside double quotes ("say \"a b\"" is two words, the second without
// its quotes). Every problem is a warning in the log and nothing runs: an unknown name, more
// words than the command takes, a word of the wrong type, a command whose owner is gone.
// The hooks, when set, see the line first: BeforeCommandParsedHook may take the line over,
// BeforeCommandExecutedHook may stop a known command, DefaultCommandHandler may take an unknown
// one.
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "services/core/ICommandHandlers.h"

namespace farmshop {

class CommandHandlers final : public ICommandHandlers {
public:
    // True when it handled the line itself.
    std::function<bool(std::string_view commandLine)> BeforeCommandParsedHook;
    // False stops the command.
    std::function<bool(const CommandHandler& handler, std::span<const std::string> arguments)>
        BeforeCommandExecutedHook;
    // True when it handled the unknown command.
    std::function<bool(std::string_view commandLine, std::span<const std::string> arguments)>
        DefaultCommandHandler;

    // The line's words: split at spaces outside double quotes, trimmed, a word's enclosing
    // quotes removed, empty words dropped.
    static std::vector<std::string> SplitCommandLine(std::string_view commandLine);

    // In the order of their lower-case names.
    std::vector<const CommandHandler*> Handlers() const override;
    void HandleCommand(std::string_view commandLine) override;
    void RegisterCommandHandler(CommandHandler handler) override;
    void UnregisterCommandHandlers(const void* owner) override;
    bool UnregisterCommandHandler(std::string_view commandName) override;

private:
    void Run(const CommandHandler& handler, std::string_view commandLine,
             std::span<const std::string> arguments) const;

    // Held by pointer, so the handlers Handlers() hands out stay put as others come and go.
    std::map<std::string, std::unique_ptr<CommandHandler>, std::less<>> _commandHandlers;
};

}  // namespace farmshop
