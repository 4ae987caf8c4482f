#include "debug/HeadlessConsole.h"

#include <string>

#include "debug/CommandTerminalHints.h"
#include "debug/HelpCommand.h"
#include "engine/core/Log.h"
#include "services/core/ICommandHandlers.h"
#include "services/core/MainThreadSynchronizer.h"

namespace farmshop {

HeadlessConsole::HeadlessConsole(ICommandHandlers& commands, std::istream& input, std::FILE* output)
    : _commands(commands) {
    _commands.RegisterCommandHandler(MakeHelpCommand(this, _commands));
    _thread = std::thread(&HeadlessConsole::Read, _reader, &_commands, &input, output);
}

HeadlessConsole::~HeadlessConsole() {
    {
        const std::lock_guard guard(_reader->lock);
        _reader->consoleAlive = false;
    }
    if (_reader->finished) {
        _thread.join();
    } else {
        _thread.detach();
    }
    _commands.UnregisterCommandHandlers(this);
}

// The queued lines run in the world's frames only, while the registry of its root lives.
void HeadlessConsole::Read(const std::shared_ptr<Reader>& reader, ICommandHandlers* commands,
                           std::istream* input, std::FILE* output) {
    std::string line;
    while (std::getline(*input, line)) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (line.find_first_not_of(' ') == std::string::npos) {
            continue;
        }
        const std::lock_guard guard(reader->lock);
        if (!reader->consoleAlive) {
            break;
        }
        MainThreadSynchronizer::ExecuteOnMainThread(
            [commands, line, output] { RunLine(*commands, line, output); });
    }
    reader->finished = true;
}

void HeadlessConsole::RunLine(ICommandHandlers& commands, std::string_view line,
                              std::FILE* output) {
    const engine::LogCapture capture;
    if (const std::optional<std::string> command =
            CommandTerminalHints::TryGetCommandString(line, commands)) {
        commands.HandleCommand(*command);
    }
    for (const engine::LogLine& logged : capture.Lines()) {
        std::fprintf(output, "%s\n", logged.text.c_str());
    }
    std::fflush(output);
}

}  // namespace farmshop
