/*
 * Moves command lines from a blocking reader thread to the frame loop through a shared, locked
 * queue. The thread starts in the constructor and only appends; after Open, an every-frame step
 * takes what has gathered and runs it. The destructor first stops that step and then joins or
 * detaches the thread.
 */
#include "debug/HeadlessConsole.h"

#include <utility>

#include "debug/CommandTerminalHints.h"
#include "debug/HelpCommand.h"
#include "services/core/ICommandHandlers.h"
#include "services/core/IntervalManager.h"

namespace farmshop {

HeadlessConsole::HeadlessConsole(ICommandHandlers& commands, std::istream& input, std::FILE* output)
    : _commands(commands), _output(output), _thread(&HeadlessConsole::Read, _reader, &input) {}

HeadlessConsole::~HeadlessConsole() {
    if (_frames != 0) {
        IntervalManager::UnsubscribeEveryFrame(_frames);
        _commands.UnregisterCommandHandlers(this);
    }
    // The reader sets finished in its last locked section, so joining with the lock held cannot
    // deadlock. A detached reader goes on using its own shared pointer to the queue.
    const std::lock_guard guard(_reader->lock);
    if (_reader->finished) {
        _thread.join();
    } else {
        _thread.detach();
    }
}

void HeadlessConsole::Open() {
    if (_frames != 0) {
        return;
    }
    _commands.RegisterCommandHandler(MakeHelpCommand(this, _commands));
    _frames = IntervalManager::SubscribeEveryFrame([this] { RunReadLines(); });
}

void HeadlessConsole::Read(const std::shared_ptr<Reader>& reader, std::istream* input) {
    std::string line;
    while (std::getline(*input, line)) {
        // Text with CRLF line ends keeps its carriage return through getline, and "Help\r" would
        // not match "Help".
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (line.find_first_not_of(' ') != std::string::npos) {
            const std::lock_guard guard(reader->lock);
            reader->lines.push_back(line);
        }
    }
    const std::lock_guard guard(reader->lock);
    reader->finished = true;
}

void HeadlessConsole::RunReadLines() {
    {
        const std::lock_guard guard(_reader->lock);
        // Only the swap needs the lock, so a slow command does not hold up the reader, which gets
        // back the vector emptied last frame.
        std::swap(_running, _reader->lines);
    }
    for (const std::string& line : _running) {
        RunLine(_commands, line, _output);
    }
    _running.clear();
}

void HeadlessConsole::RunLine(ICommandHandlers& commands, std::string_view line,
                              std::FILE* output) {
    for (const std::string& logged : CommandTerminalHints::RunCommandString(line, commands)) {
        std::fprintf(output, "%s\n", logged.c_str());
    }
    std::fflush(output);
}

}  // namespace farmshop
