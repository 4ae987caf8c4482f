#pragma once
// The registry of the shipped game: every registration, unregistration and command line is
// accepted and does nothing.
#include "services/core/ICommandHandlers.h"

namespace farmshop {

class DummyCommandHandlers final : public ICommandHandlers {
public:
    std::vector<const CommandHandler*> Handlers() const override { return {}; }
    void HandleCommand(std::string_view /*commandLine*/) override {}
    void RegisterCommandHandler(CommandHandler /*handler*/) override {}
    void UnregisterCommandHandlers(const void* /*owner*/) override {}
    bool UnregisterCommandHandler(std::string_view /*commandName*/) override { return true; }
};

}  // namespace farmshop
