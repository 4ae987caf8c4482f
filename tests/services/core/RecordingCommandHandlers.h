#pragma once
// A registry that keeps what is registered and runs a command by its name, for tests of the
// services that register debug commands.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "services/core/ICommandHandlers.h"

namespace farmshop::testing {

class RecordingCommandHandlers final : public ICommandHandlers {
public:
    std::vector<const CommandHandler*> Handlers() const override {
        std::vector<const CommandHandler*> handlers;
        for (const auto& handler : _handlers) {
            handlers.push_back(handler.get());
        }
        return handlers;
    }
    void HandleCommand(std::string_view /*commandLine*/) override {}
    void RegisterCommandHandler(CommandHandler handler) override {
        _handlers.push_back(std::make_unique<CommandHandler>(std::move(handler)));
    }
    void UnregisterCommandHandlers(const void* owner) override {
        std::erase_if(_handlers, [owner](const auto& handler) { return handler->Owner == owner; });
    }
    bool UnregisterCommandHandler(std::string_view commandName) override {
        return std::erase_if(_handlers, [commandName](const auto& handler) {
                   return handler->CommandName == commandName;
               }) > 0;
    }

    const CommandHandler* Find(std::string_view name) const {
        auto found = std::ranges::find_if(
            _handlers, [name](const auto& handler) { return handler->CommandName == name; });
        return found == _handlers.end() ? nullptr : found->get();
    }
    // False when there is no such command or its words do not convert.
    bool Run(std::string_view name, std::vector<std::string> words = {}) const {
        const CommandHandler* handler = Find(name);
        return handler != nullptr && handler->Invoke(words);
    }

private:
    std::vector<std::unique_ptr<CommandHandler>> _handlers;
};

}  // namespace farmshop::testing
