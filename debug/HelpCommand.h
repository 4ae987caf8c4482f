#pragma once
// The terminals' "Help": logs every registered command, one line each, with its description.
//
//   commands.RegisterCommandHandler(MakeHelpCommand(this, commands));
#include "services/core/ICommandHandlers.h"

namespace farmshop {

// The commands are read when it runs, so it lists those registered after it too.
CommandHandler MakeHelpCommand(const void* owner, const ICommandHandlers& commands);

}  // namespace farmshop
