/*
 * Wraps a walk over the command registry in a command without parameters.
 */
#include "debug/HelpCommand.h"

#include "engine/core/Log.h"
#include "services/core/MakeCommand.h"

namespace farmshop {

CommandHandler MakeHelpCommand(const void* owner, const ICommandHandlers& commands) {
    // The callback keeps a reference to the registry, so the registry must outlive the command.
    return MakeCommand(
        owner, "Help", "Lists all available commands with description", {},
        std::function<void()>([&commands] {
            for (const CommandHandler* handler : commands.Handlers()) {
                // A handler without a description is logged by its name alone, with no dash.
                engine::Log::Info(handler->Description.empty()
                                      ? handler->CommandName
                                      : handler->CommandName + " - " + handler->Description);
            }
        }));
}

}  // namespace farmshop
