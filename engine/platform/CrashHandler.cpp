/*
 * Everything a report needs from the heap, its path and header, is prepared while the process is
 * healthy; a crash then only has to open the file and write. The signal and terminate handlers
 * take no arguments of ours, so both find the current State through one atomic pointer. A shared
 * flag lets the first of them write and turns the second away. The outermost CrashHandler owns the
 * process-wide hooks, while a nested one only swaps the pointer and puts it back when it goes.
 */
#include "engine/platform/CrashHandler.h"

#include <execinfo.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdio>
#include <ctime>
#include <exception>
#include <string_view>
#include <system_error>

#include <fmt/format.h>
#include <backward.hpp>

#include "engine/core/Log.h"

#if defined(__SANITIZE_ADDRESS__)
#define FARMSHOP_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define FARMSHOP_ADDRESS_SANITIZER 1
#endif
#endif

namespace engine {

struct CrashHandler::State {
    std::string path;    // the report's file, as the handler opens it
    std::string header;  // the report's first lines
    LogTail tail;
    // The kernel is given this buffer's address, so it must stay allocated, at the same place,
    // until the previous stack is restored.
    std::vector<char> signalStack = std::vector<char>(std::size_t{256} * 1024);
    stack_t previousStack{};
    CrashHandler::State* outer = nullptr;  // the handler this one stands in for while it lives
};

namespace {

constexpr std::array kFatalSignals = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
// Kept in the order of kFatalSignals, because one index serves both. A signal added there without
// a reason here would compile and report an empty one.
constexpr std::array<std::string_view, kFatalSignals.size()> kSignalReasons = {
    "signal SIGSEGV", "signal SIGBUS", "signal SIGFPE", "signal SIGILL", "signal SIGABRT"};
constexpr int kMaxFrames = 64;

// Read by the handlers, which may run on any thread; kept past the handler's life, since a
// handler installed after ours (a log file's) may hand a signal back to ours later.
std::atomic<CrashHandler::State*> gActive = nullptr;
std::atomic<bool> gReported = false;  // one report per process, whichever path comes first
// Entry i is the action kFatalSignals[i] had before ours; it is used both for handing a crash on
// and for uninstalling.
std::array<struct sigaction, kFatalSignals.size()> gPreviousActions{};
std::terminate_handler gPreviousTerminate = nullptr;

constexpr bool kLeaveSignalsToSanitizer =
#ifdef FARMSHOP_ADDRESS_SANITIZER
    true;
#else
    false;
#endif

// Resolving symbols reads the binary's debug information with allocations of its own: it comes
// after everything written safely, so a failure here loses only this part.
void PutSymbolisedFrames(int fd) {
    backward::StackTrace trace;
    trace.load_here(kMaxFrames);
    backward::Printer printer;
    printer.snippet = false;
    printer.color_mode = backward::ColorMode::never;
    printer.address = true;
    // The stream gets a duplicate descriptor because fclose closes the one it holds, and
    // WriteReport still has to close its own.
    std::FILE* out = ::fdopen(::dup(fd), "w");
    if (out != nullptr) {
        printer.print(trace, out);
        std::fputc('\n', out);
        std::fclose(out);
    }
}

// `reason` is one line without its end.
void WriteReport(const CrashHandler::State& state, std::string_view reason) {
    // The file is first created here, so a run that does not crash leaves no report behind. If the
    // folder could not be made, the open fails and the crash goes on without a report.
    const int fd = ::open(state.path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        return;
    }
    WriteAllSignalSafe(fd, state.header);
    WriteAllSignalSafe(fd, "reason: ");
    WriteAllSignalSafe(fd, reason);
    WriteAllSignalSafe(fd, "\n\nframes:\n");
    std::array<void*, kMaxFrames> frames{};
    ::backtrace_symbols_fd(frames.data(), ::backtrace(frames.data(), kMaxFrames), fd);
    WriteAllSignalSafe(fd, "\nlast log lines:\n");
    state.tail.WriteTo(fd);
    WriteAllSignalSafe(fd, "\nframes with symbols:\n");
    PutSymbolisedFrames(fd);
    ::close(fd);
}

// Gives kFatalSignals.size() for a signal outside the list, which would be past the end of both
// parallel arrays; the handler is installed for listed signals only.
std::size_t SignalIndex(int signal) {
    return static_cast<std::size_t>(std::ranges::find(kFatalSignals, signal) -
                                    kFatalSignals.begin());
}

// The signal being handled stays blocked until this returns, as SA_NODEFER is not set. The raise
// at the end therefore stays pending and is delivered on return, when the previous action is
// already back in place.
extern "C" void OnFatalSignal(int signal) {
    const std::size_t index = SignalIndex(signal);
    CrashHandler::State* state = gActive;
    if (state != nullptr && !gReported.exchange(true)) {
        WriteReport(*state, kSignalReasons[index]);
    }
    ::sigaction(signal, &gPreviousActions[index], nullptr);
    ::raise(signal);
}

// Rethrowing is the way to learn the type of the current exception. There must be one: rethrowing
// a null exception_ptr is undefined, so OnTerminate checks first.
std::string ExceptionText() {
    try {
        std::rethrow_exception(std::current_exception());
    } catch (const std::exception& error) {
        return fmt::format("uncaught exception: {}", error.what());
    } catch (...) {
        return "uncaught exception of a type not derived from std::exception";
    }
}

[[noreturn]] void OnTerminate() {
    CrashHandler::State* state = gActive;
    // Setting the flag here also covers what follows: the abort that ends a terminate raises
    // SIGABRT, and OnFatalSignal then leaves this report alone instead of truncating it.
    if (state != nullptr && !gReported.exchange(true)) {
        WriteReport(*state, std::current_exception() ? ExceptionText() : "std::terminate called");
    }
    if (gPreviousTerminate != nullptr) {
        gPreviousTerminate();
    }
    // Reached when there was no previous handler or it returned, which a terminate handler must
    // not do.
    std::abort();
}

// The stamp is the time the handler was made, in UTC and fixed-width fields, so sorting names as
// text sorts them by time. The process id separates runs started within the same second.
std::string ReportName() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    ::gmtime_r(&now, &utc);
    std::array<char, 32> stamp{};
    std::strftime(stamp.data(), stamp.size(), "%Y%m%d-%H%M%S", &utc);
    return fmt::format("crash-{}-{}.txt", stamp.data(), ::getpid());
}

void InstallSignalHandlers(CrashHandler::State& state) {
    const stack_t stack{
        .ss_sp = state.signalStack.data(), .ss_flags = 0, .ss_size = state.signalStack.size()};
    ::sigaltstack(&stack, &state.previousStack);
    struct sigaction action {};
    action.sa_handler = OnFatalSignal;
    // Without SA_ONSTACK the handler would run on the thread's ordinary stack, which has no room
    // left after an overflow.
    action.sa_flags = SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    for (std::size_t i = 0; i < kFatalSignals.size(); ++i) {
        ::sigaction(kFatalSignals[i], &action, &gPreviousActions[i]);
    }
}

// The actions go back before the stack does, so that our handler is no longer installed when the
// memory it runs on is withdrawn.
void RestoreSignalHandlers(CrashHandler::State& state) {
    for (std::size_t i = 0; i < kFatalSignals.size(); ++i) {
        ::sigaction(kFatalSignals[i], &gPreviousActions[i], nullptr);
    }
    ::sigaltstack(&state.previousStack, nullptr);
}

constexpr std::string_view kReportPrefix = "crash-";
constexpr std::string_view kSeenSuffix = ".seen.txt";

// The last test is needed because a seen report, such as crash-A.seen.txt, also ends with .txt.
bool IsUnseenReport(const std::filesystem::path& file) {
    const std::string name = file.filename().string();
    return name.starts_with(kReportPrefix) && name.ends_with(".txt") &&
           !name.ends_with(kSeenSuffix);
}

}  // namespace

CrashHandler::CrashHandler(Settings settings)
    : _settings(std::move(settings)), _state(std::make_unique<State>()) {
    std::error_code ignored;
    std::filesystem::create_directories(_settings.folder, ignored);
    _reportPath = _settings.folder / ReportName();
    _state->path = _reportPath.string();
    _state->header = fmt::format("crash report\nversion: {}\n", _settings.version);
    // The first backtrace loads the unwinder, which allocates: not in a signal handler.
    std::array<void*, 1> frame{};
    ::backtrace(frame.data(), 1);
    // Cleared for each handler made, so a report written earlier in the process does not silence
    // this one.
    gReported = false;
    // The path and header must be complete by now: with an outer handler's hooks installed, a
    // crash can use this state from here on.
    _state->outer = gActive.exchange(_state.get());
    // A handler made while another lives reports in its stead and leaves the signals to it.
    if (_state->outer != nullptr) {
        return;
    }
    if (!kLeaveSignalsToSanitizer) {
        InstallSignalHandlers(*_state);
    }
    gPreviousTerminate = std::set_terminate(OnTerminate);
}

CrashHandler::~CrashHandler() {
    // The pointer moves away before _state is freed, so a later crash cannot reach the dead state.
    gActive = _state->outer;
    if (_state->outer != nullptr) {
        return;
    }
    std::set_terminate(gPreviousTerminate);
    if (!kLeaveSignalsToSanitizer) {
        RestoreSignalHandlers(*_state);
    }
}

std::vector<std::filesystem::path> CrashHandler::TakeUnseenReports(
    const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> unseen;
    std::error_code error;
    // With an error code, a missing folder gives an end iterator and the loop body does not run.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (entry.is_regular_file() && IsUnseenReport(entry.path())) {
            unseen.push_back(entry.path());
        }
    }
    // Renaming waits until the listing is finished, since it is unspecified whether a running
    // iteration sees entries that change under it.
    std::ranges::sort(unseen);
    for (std::filesystem::path& report : unseen) {
        std::filesystem::path seen = report;
        // crash-A.txt first becomes crash-A, then crash-A.seen.txt.
        seen.replace_extension().concat(kSeenSuffix);
        std::filesystem::rename(report, seen, error);
        // A report that could not be renamed keeps its old path in the result, and the next call
        // will find it again.
        if (!error) {
            report = std::move(seen);
        }
    }
    return unseen;
}

}  // namespace engine
