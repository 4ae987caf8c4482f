#pragma once
// The command console of a run without a window: command lines read from a stream (standard
// input) on a thread of its own, and once the console is open each run at the start of the next
// frame, as a terminal forms and runs a typed line, with what the console would show (the log
// lines the command wrote) printed. It offers the terminals' Help while it is open.
//
//   HeadlessConsole console(commands, std::cin, stdout);   // reads from now on
//   console.Open();                                        // once the game plays
//
// Reading starts before the game plays, so lines piped in are all there for its first frame,
// however fast the run goes; they wait, in order, until Open. The frames take the lines through
// the interval manager's every-frame step, so scheduling must be installed (InstallScheduling).
// Traps: a read that blocks (a terminal with nothing typed) cannot be interrupted, so the reader
// is left behind when the console goes; it reads on, hands nothing more over and ends with the
// process. The stream must therefore outlive the process's threads (std::cin), or end before
// the console goes.
#include <cstdio>
#include <istream>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/core/Event.h"

namespace farmshop {

class ICommandHandlers;

class HeadlessConsole {
public:
    HeadlessConsole(ICommandHandlers& commands, std::istream& input, std::FILE* output);
    ~HeadlessConsole();
    HeadlessConsole(const HeadlessConsole&) = delete;
    HeadlessConsole& operator=(const HeadlessConsole&) = delete;

    // Registers Help and runs the lines from the next frame on; once.
    void Open();

    // Completes the line's command as the terminals do, runs it and prints every log line it
    // wrote.
    static void RunLine(ICommandHandlers& commands, std::string_view line, std::FILE* output);

private:
    // What the reader shares with the console, kept by the reader once the console is gone.
    struct Reader {
        std::mutex lock;
        std::vector<std::string> lines;  // read, not yet run; guarded by lock
        bool finished = false;           // guarded by lock
    };

    static void Read(const std::shared_ptr<Reader>& reader, std::istream* input);
    void RunReadLines();

    ICommandHandlers& _commands;
    std::FILE* _output;
    std::shared_ptr<Reader> _reader = std::make_shared<Reader>();
    std::thread _thread;
    engine::SubscriptionId _frames = 0;
    std::vector<std::string> _running;  // this frame's lines, taken from the reader's
};

}  // namespace farmshop
