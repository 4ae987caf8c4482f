#pragma once
// The debug command registry's contract. Services hand their commands to it when they start and
// take them back when they are destroyed; a console turns a typed line into a call.
//
//   commands.RegisterCommandHandler(MakeCommand(this, "AddSeconds",
//       "Adds seconds to time service debug time", {"seconds"},
//       std::function<void(int)>([this](int seconds) { AddDebugSeconds(seconds); })));
//   ...
//   commands.UnregisterCommandHandlers(this);   // in the owner's destructor
//
// C++ has no attributes to scan, so each command is registered explicitly with its name,
// description and typed parameters; MakeCommand reads the parameter types from the callable and
// converts the line's words to them, MakeProperty pairs a getter with a setter. An owner that may
// die before it unregisters gives OwnerExists (its weak handle), so a stale command says so
// instead of calling into freed memory. The shipped game binds DummyCommandHandlers, which accepts
// every call and does nothing, so registrations cost nothing for a player.
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace farmshop {

struct ParamInfo {
    std::string Name;
    std::string Type;  // as a developer reads it in hints and messages: "int", "bool", "string"
    bool IsOptional = false;
    std::string DefaultValue;
    bool IsParamArray = false;
};

// One registered command.
struct CommandHandler {
    std::string CommandName;
    std::string Description;
    std::string MethodOrPropertyName;
    std::string Type;  // the declaring type, for the duplicate warning; may be empty
    // What UnregisterCommandHandlers(owner) removes; null for a command of no object.
    const void* Owner = nullptr;
    // Whether the owner still exists, read through its weak reference before each run; empty
    // for a command whose owner always outlives its registration.
    std::function<bool()> OwnerExists;
    // A getter and setter pair (MakeProperty): shown or set with zero or one argument.
    bool IsProperty = false;
    std::vector<ParamInfo> Parameters;
    // Runs the command with the words after its name; false when a word does not convert to its
    // parameter's type (nothing has been called then).
    std::function<bool(std::span<const std::string>)> Invoke;
};

class ICommandHandlers {
public:
    virtual ~ICommandHandlers() = default;

    virtual std::vector<const CommandHandler*> Handlers() const = 0;
    virtual void HandleCommand(std::string_view commandLine) = 0;
    virtual void RegisterCommandHandler(CommandHandler handler) = 0;
    virtual void UnregisterCommandHandlers(const void* owner) = 0;
    virtual bool UnregisterCommandHandler(std::string_view commandName) = 0;
};

}  // namespace farmshop
