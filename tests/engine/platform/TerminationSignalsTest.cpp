/*
 * Raises real signals in the test process to check that TerminationSignals records the first one
 * and restores the earlier handlers when it goes out of scope. The starting handlers are set by
 * hand, because what the object does with a signal depends on what it finds there.
 */
#include <gtest/gtest.h>

#include <signal.h>

#include <csignal>

#include "engine/platform/TerminationSignals.h"

namespace engine {
namespace {

using Handler = void (*)(int);

Handler HandlerOf(int signal) {
    // A null new action makes sigaction read the handler without changing it.
    struct sigaction current {};
    sigaction(signal, nullptr, &current);
    return current.sa_handler;
}

TEST(TerminationSignals, RecordsTheFirstSignalAndPutsBackTheHandlersItFound) {
    // As a terminal's shell starts a program under nohup; a test runner may have set others.
    for (int signal : {SIGTERM, SIGINT, SIGXFSZ}) {
        std::signal(signal, SIG_DFL);
    }
    std::signal(SIGHUP, SIG_IGN);
    {
        const TerminationSignals signals;
        EXPECT_EQ(signals.Received(), 0);
        std::raise(SIGINT);
        EXPECT_EQ(signals.Received(), SIGINT);
        EXPECT_EQ(HandlerOf(SIGINT), SIG_DFL) << "a second SIGINT ends the process";
        EXPECT_NE(HandlerOf(SIGTERM), SIG_DFL);
        // SIGTERM still has its handler, so raising it leaves the process alive and the recorded
        // SIGINT stays.
        std::raise(SIGTERM);
        EXPECT_EQ(signals.Received(), SIGINT);
        EXPECT_EQ(HandlerOf(SIGHUP), SIG_IGN);
        EXPECT_EQ(HandlerOf(SIGXFSZ), SIG_IGN);
    }
    EXPECT_EQ(HandlerOf(SIGTERM), SIG_DFL);
    EXPECT_EQ(HandlerOf(SIGHUP), SIG_IGN);
    EXPECT_EQ(HandlerOf(SIGXFSZ), SIG_DFL);
    std::signal(SIGHUP, SIG_DFL);

    const TerminationSignals next;
    EXPECT_EQ(next.Received(), 0) << "each run starts without a signal";
}

}  // namespace
}  // namespace engine
