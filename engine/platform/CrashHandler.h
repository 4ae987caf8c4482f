#pragma once
// CrashHandler: while it lives, a fatal signal (SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT) or an
// uncaught exception leaves a crash report in its folder before the process dies as it would
// have: the signal's name or the exception's text, the application's version, the raw stack
// frames, the last log lines, then the frames with their functions and source lines.
//
//   CrashHandler handler({.folder = data / "crashes", .version = "1.2.0"});
//   for (const auto& report : CrashHandler::TakeUnseenReports(data / "crashes")) { ... }
//
// A signal handler may only make async-signal-safe calls, so the report's name and text are
// made at construction, the log lines come from a LogTail, and the raw frames are written with
// backtrace_symbols_fd; only then does it resolve symbols, which allocates and may fail, as a
// best effort. It then puts back the handler it replaced and raises the signal again, so the log
// files still write out their buffers and the process still dies of that signal. An uncaught
// exception is reported from the terminate handler, which then calls the one it replaced.
//
// Traps: a signal's handler is the whole process's, so a handler made while another lives
// only points the reports at its own folder until it goes; they must go in reverse order. Under
// AddressSanitizer it leaves the signals to the sanitizer, whose own report says more, and
// only uncaught exceptions are reported. A stack overflow is reported on a stack of its own,
// for the thread that made the handler only.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class CrashHandler {
public:
    struct Settings {
        std::filesystem::path folder;  // made if missing
        std::string version;
    };

    explicit CrashHandler(Settings settings);
    ~CrashHandler();
    CrashHandler(const CrashHandler&) = delete;
    CrashHandler& operator=(const CrashHandler&) = delete;

    // Where a crash of this process writes its report.
    const std::filesystem::path& ReportPath() const { return _reportPath; }

    // The reports in `folder` that no earlier call took, renamed to show they were seen; their
    // new paths, in name order (the oldest first). None when the folder is missing.
    static std::vector<std::filesystem::path> TakeUnseenReports(
        const std::filesystem::path& folder);

    struct State;

private:
    Settings _settings;
    std::filesystem::path _reportPath;
    std::unique_ptr<State> _state;
};

}  // namespace engine
