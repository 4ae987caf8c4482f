#pragma once
// TerminationSignals: SIGTERM, SIGINT and SIGHUP as a request to quit, which the main loop
// reads between frames and answers as it answers a closed window, so the quit save still runs.
//
//   TerminationSignals signals;              // before the window opens: SDL then keeps its own
//   while (!signals.Received()) { ... }      // handlers off these signals
//   Log::Info("Stopped by {}", TerminationSignals::Name(signals.Received()));
//
// The handlers only record which signal came; everything else happens on the main thread. Each
// handler goes after its first signal, so a second one ends a process whose quit hangs, as
// the signal always did. While it lives SIGXFSZ is ignored: a write past the file size limit
// (ulimit -f) then fails with EFBIG and is reported as a failed write, instead of ending the
// process without a word. A signal already ignored at construction (nohup, a background job of
// a shell without job control) is left ignored. The destructor puts back the handlers found at
// construction.
//
// Traps: one instance at a time, since a signal's handler is the whole process's; it replaces
// any handler of these signals that was there before, SDL's included.
#include <signal.h>

#include <array>
#include <csignal>

namespace engine {

class TerminationSignals {
public:
    TerminationSignals();
    ~TerminationSignals();
    TerminationSignals(const TerminationSignals&) = delete;
    TerminationSignals& operator=(const TerminationSignals&) = delete;

    // The first termination signal since construction, or 0.
    int Received() const;
    // "SIGTERM", "SIGINT" or "SIGHUP"; "a signal" for any other.
    static const char* Name(int signal);

private:
    static constexpr std::array<int, 4> kHandled = {SIGTERM, SIGINT, SIGHUP, SIGXFSZ};

    std::array<struct sigaction, kHandled.size()> _previous{};
};

}  // namespace engine
