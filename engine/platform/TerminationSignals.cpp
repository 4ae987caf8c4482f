#include "engine/platform/TerminationSignals.h"

namespace engine {
namespace {

// Written by a handler, read by the main loop: the one kind of variable both may share.
volatile std::sig_atomic_t gReceived = 0;

extern "C" void RecordSignal(int signal) {
    if (gReceived == 0) {
        gReceived = signal;
    }
}

}  // namespace

TerminationSignals::TerminationSignals() {
    gReceived = 0;
    for (std::size_t i = 0; i < kHandled.size(); ++i) {
        sigaction(kHandled[i], nullptr, &_previous[i]);
        // A signal ignored from the start stays ignored: nohup asks for that of SIGHUP.
        if (_previous[i].sa_handler == SIG_IGN) {
            continue;
        }
        struct sigaction action {};
        sigemptyset(&action.sa_mask);
        if (kHandled[i] == SIGXFSZ) {
            action.sa_handler = SIG_IGN;
        } else {
            action.sa_handler = RecordSignal;
            // Writes under way finish instead of failing with EINTR; the loop asks between frames.
            action.sa_flags = SA_RESTART | SA_RESETHAND;
        }
        sigaction(kHandled[i], &action, nullptr);
    }
}

TerminationSignals::~TerminationSignals() {
    for (std::size_t i = 0; i < kHandled.size(); ++i) {
        sigaction(kHandled[i], &_previous[i], nullptr);
    }
}

int TerminationSignals::Received() const {
    return gReceived;
}

const char* TerminationSignals::Name(int signal) {
    switch (signal) {
        case SIGTERM:
            return "SIGTERM";
        case SIGINT:
            return "SIGINT";
        case SIGHUP:
            return "SIGHUP";
        default:
            return "a signal";
    }
}

}  // namespace engine
