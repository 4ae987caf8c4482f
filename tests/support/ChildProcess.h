#pragma once
// Runs a function in a forked child, for tests of what a process does as it dies.
//
//   EXPECT_EQ(engine::SignalThatEnded([] { std::raise(SIGSEGV); }), SIGSEGV);
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

namespace engine {

// Whether the tests run under AddressSanitizer, which keeps the fatal signals for itself.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kUnderAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kUnderAddressSanitizer = true;
#else
inline constexpr bool kUnderAddressSanitizer = false;
#endif
#else
inline constexpr bool kUnderAddressSanitizer = false;
#endif

// The signal the child running `body` died of; 0 when it lived to return (or the fork failed).
inline int SignalThatEnded(const std::function<void()>& body) {
    const pid_t child = ::fork();
    if (child == 0) {
        body();
        ::_exit(0);
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFSIGNALED(status)) {
        return 0;
    }
    return WTERMSIG(status);
}

}  // namespace engine
