#pragma once
// The command console of a run without a window: command lines read from a stream (standard
// input) on a thread of its own, each run in the frame after it arrived, as a terminal forms and
// runs a typed line, and what the console would show (the log lines the command wrote) printed.
// It offers the terminals' Help while it lives.
//
//   HeadlessConsole console(commands, std::cin, stdout);   // once the game is playing
//
// Lines reach the main thread through MainThreadSynchronizer, so scheduling must be installed in
// the world whose frames run them. Traps: a read that blocks (a terminal with nothing typed)
// cannot be interrupted, so the reader is left behind when the console goes; it reads on, hands
// nothing more over and ends with the process. The stream must therefore outlive the process's
// threads (std::cin), or end before the console goes.
#include <atomic>
#include <cstdio>
#include <istream>
#include <memory>
#include <mutex>
#include <string_view>
#include <thread>

namespace farmshop {

class ICommandHandlers;

class HeadlessConsole {
public:
    HeadlessConsole(ICommandHandlers& commands, std::istream& input, std::FILE* output);
    ~HeadlessConsole();
    HeadlessConsole(const HeadlessConsole&) = delete;
    HeadlessConsole& operator=(const HeadlessConsole&) = delete;

    // Completes the line's command as the terminals do, runs it and prints every log line it
    // wrote.
    static void RunLine(ICommandHandlers& commands, std::string_view line, std::FILE* output);

private:
    // What the reader shares with the console, kept by the reader once the console is gone.
    struct Reader {
        std::mutex lock;
        bool consoleAlive = true;  // guarded by lock
        std::atomic<bool> finished = false;
    };

    static void Read(const std::shared_ptr<Reader>& reader, ICommandHandlers* commands,
                     std::istream* input, std::FILE* output);

    ICommandHandlers& _commands;
    std::shared_ptr<Reader> _reader = std::make_shared<Reader>();
    std::thread _thread;
};

}  // namespace farmshop
