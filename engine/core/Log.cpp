/*
 * Sends each log line to the registered captures, counters and tails, then through one spdlog
 * logger to the console and the open files. A single LogState holds all of these, and its mutex
 * covers both registration and writing. Opening a file limits the console to warnings and errors
 * and, the first time, installs the signal handlers that save buffered lines in a crash. A
 * rotation failure is collected after a write and logged as a warning of its own.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <array>
#include <csignal>
#include <mutex>
#include <optional>
#include <string>

#include <unistd.h>

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include "engine/core/RotatingFileSink.h"

namespace engine {
namespace {

std::shared_ptr<spdlog::sinks::sink> MakeConsoleSink() {
    auto console = std::make_shared<spdlog::sinks::stderr_color_sink_mt>();
    console->set_pattern("[%H:%M:%S.%e] [%^%l%$] %v");
    return console;
}

constexpr std::array kFatalSignals = {SIGABRT, SIGSEGV, SIGBUS, SIGFPE, SIGILL};

// Sinks are added and removed under the mutex, which every write holds too: spdlog's logger does
// not guard its list of sinks.
struct LogState {
    // A warning reaches the file at once, whatever happens to the process after.
    LogState() { logger.flush_on(spdlog::level::warn); }
    // At exit, a file still open (its owner never destroyed) keeps its last lines.
    ~LogState() {
        std::lock_guard lock(mutex);
        logger.flush();
    }

    std::mutex mutex;
    // The observers and files are listed by plain pointer and not owned; each adds itself when
    // constructed and must be taken out before it dies.
    std::vector<LogCapture*> captures;
    std::vector<LogCounter*> counters;
    std::vector<LogTail*> tails;
    bool console = true;
    std::vector<RotatingFileSink*> files;  // also in the logger's sinks
    bool crashHandlersInstalled = false;
    std::array<struct sigaction, kFatalSignals.size()> previousActions{};  // before ours
    // Declared before the logger, whose initializer uses it; members are initialized in
    // declaration order.
    std::shared_ptr<spdlog::sinks::sink> consoleSink = MakeConsoleSink();
    spdlog::logger logger{"engine", consoleSink};
};

LogState& State() {
    // Built on the first call, so logging from another static object's constructor finds it ready.
    static LogState state;
    return state;
}

void ApplyConsoleLevel(LogState& state) {
    if (!state.console) {
        state.consoleSink->set_level(spdlog::level::off);
    } else {
        // With a file open, info lines go to the file alone; once the last file closes, the
        // console shows them again.
        state.consoleSink->set_level(state.files.empty() ? spdlog::level::info
                                                         : spdlog::level::warn);
    }
}

// Writes out the open files' buffers, then lets the signal do what it did before: the handler
// that was there first (a sanitizer's, say), or the default end of the process.
void OnFatalSignal(int signal) {
    LogState& state = State();
    // No lock is taken here: the interrupted thread may already hold the mutex, and waiting for it
    // would hang the process.
    for (RotatingFileSink* file : state.files) {
        file->WriteOutOnCrash();
    }
    for (std::size_t i = 0; i < kFatalSignals.size(); ++i) {
        if (kFatalSignals[i] == signal) {
            ::sigaction(signal, &state.previousActions[i], nullptr);
        }
    }
    // The signal is blocked while its own handler runs, so this one stays pending until the return
    // and then meets the restored action.
    std::raise(signal);
}

void InstallCrashHandlers(LogState& state) {
    // A second installation would save OnFatalSignal itself as the previous action, and a crash
    // would then keep coming back to it.
    if (state.crashHandlersInstalled) {
        return;
    }
    struct sigaction action {};
    action.sa_handler = OnFatalSignal;
    sigemptyset(&action.sa_mask);
    for (std::size_t i = 0; i < kFatalSignals.size(); ++i) {
        ::sigaction(kFatalSignals[i], &action, &state.previousActions[i]);
    }
    state.crashHandlersInstalled = true;
}

const char* LevelTag(LogLevel level) {
    switch (level) {
        case LogLevel::Warning:
            return "[warning] ";
        case LogLevel::Error:
            return "[error] ";
        case LogLevel::Info:
            break;
    }
    return "[info] ";
}

spdlog::level::level_enum ToSpdlog(LogLevel level) {
    switch (level) {
        case LogLevel::Warning:
            return spdlog::level::warn;
        case LogLevel::Error:
            return spdlog::level::err;
        case LogLevel::Info:
            break;
    }
    return spdlog::level::info;
}

// A file's rotation failure, taken so that it is told once.
std::optional<std::string> TakeRotationFailure(LogState& state) {
    for (RotatingFileSink* file : state.files) {
        if (std::optional<std::string> failure = file->TakeRotationFailure()) {
            // Returns the first failure found; one from another file waits for a later write.
            return failure;
        }
    }
    return std::nullopt;
}

}  // namespace

void WriteAllSignalSafe(int fd, std::string_view text) {
    while (!text.empty()) {
        // write may accept only part of the text, so the loop goes on with the rest: if 60 of 100
        // bytes are taken, the last 40 follow. An error or a zero result ends it, and the
        // remainder is dropped.
        const ssize_t written = ::write(fd, text.data(), text.size());
        if (written <= 0) {
            return;
        }
        text.remove_prefix(static_cast<std::size_t>(written));
    }
}

void Log::Write(LogLevel level, std::string_view text) {
    LogState& state = State();
    std::unique_lock lock(state.mutex);
    for (LogCapture* capture : state.captures) {
        // The text is copied, since the view need not outlive this call.
        capture->_lines.push_back({level, std::string(text)});
    }
    for (LogCounter* counter : state.counters) {
        if (level == LogLevel::Warning) {
            ++counter->_counts.warnings;
        } else if (level == LogLevel::Error) {
            ++counter->_counts.errors;
        }
    }
    for (LogTail* tail : state.tails) {
        tail->Add(level, text);
    }
    // Passed as an argument and not as the format, so braces in the text are printed as they are.
    state.logger.log(ToSpdlog(level), "{}", text);
    const std::optional<std::string> failure = TakeRotationFailure(state);
    // Released before the warning, which is a log line of its own and needs this non-recursive
    // mutex again.
    lock.unlock();
    if (failure) {
        Warning(*failure);  // after the line that failed to rotate, counted and shown as any
    }
}

void Log::SetConsoleOutput(bool enabled) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    state.console = enabled;
    ApplyConsoleLevel(state);
}

std::string Log::Clipped(std::string_view text) {
    if (text.size() <= ClippedLength) {
        return std::string(text);
    }
    // The suffix comes on top of the kept part, so the result is longer than ClippedLength; the
    // number is the full size before the cut.
    return fmt::format("{}... ({} characters)", text.substr(0, ClippedLength), text.size());
}

LogCapture::LogCapture() {
    std::lock_guard lock(State().mutex);
    State().captures.push_back(this);
}

LogCapture::~LogCapture() {
    std::lock_guard lock(State().mutex);
    std::erase(State().captures, this);
}

// Compares the whole line, not a part of it, and the level must match too.
bool LogCapture::Contains(LogLevel level, std::string_view text) const {
    return std::any_of(_lines.begin(), _lines.end(), [&](const LogLine& line) {
        return line.level == level && line.text == text;
    });
}

std::size_t LogCapture::Count(LogLevel level) const {
    return static_cast<std::size_t>(std::count_if(
        _lines.begin(), _lines.end(), [&](const LogLine& line) { return line.level == level; }));
}

LogCounter::LogCounter() {
    std::lock_guard lock(State().mutex);
    State().counters.push_back(this);
}

LogCounter::~LogCounter() {
    std::lock_guard lock(State().mutex);
    std::erase(State().counters, this);
}

LogCounts LogCounter::Counts() const {
    // Write raises the counts under the same mutex, so both numbers come from the same moment.
    std::lock_guard lock(State().mutex);
    return _counts;
}

LogTail::LogTail() {
    std::lock_guard lock(State().mutex);
    State().tails.push_back(this);
}

LogTail::~LogTail() {
    std::lock_guard lock(State().mutex);
    std::erase(State().tails, this);
}

void LogTail::Add(LogLevel level, std::string_view text) {
    // The slots form a ring and _added counts every line ever stored, so a full ring overwrites
    // its oldest line.
    Line& line = _lines[_added % Lines];
    const std::string_view tag = LevelTag(level);
    // Leaves room for the tag and the newline: if LineChars were 100, a warning with its
    // 10-character tag would keep 89 characters of text. LineChars must be larger than the tag
    // plus one, or the unsigned subtraction wraps.
    const std::size_t textChars = std::min(text.size(), LineChars - tag.size() - 1);
    std::copy(tag.begin(), tag.end(), line.text.begin());
    std::copy_n(text.begin(), textChars, line.text.begin() + tag.size());
    line.text[tag.size() + textChars] = '\n';
    line.length = tag.size() + textChars + 1;
    ++_added;
}

void LogTail::WriteTo(int fd) const {
    const std::size_t added = _added;
    for (std::size_t i = added < Lines ? 0 : added - Lines; i < added; ++i) {
        const Line& line = _lines[i % Lines];
        WriteAllSignalSafe(fd, {line.text.data(), std::min(line.length, LineChars)});
    }
}

LogFile::LogFile(const std::filesystem::path& file) : LogFile(file, Settings{}) {}

LogFile::LogFile(const std::filesystem::path& file, Settings settings) {
    std::shared_ptr<RotatingFileSink> sink;
    try {
        sink = std::make_shared<RotatingFileSink>(file, settings);
    } catch (const spdlog::spdlog_ex& error) {
        Log::Warning("Log lines stay on the console: {}", error.what());
        // Leaves _sink null, which the destructor takes as nothing to undo.
        return;
    }
    // Set before the sink joins the logger, so no line is written in another format.
    sink->set_pattern("[%Y-%m-%d %H:%M:%S.%e] [%l] %v");
    {
        LogState& state = State();
        // The block ends the lock before the warning below, which has to take the mutex itself.
        std::lock_guard lock(state.mutex);
        state.logger.sinks().push_back(sink);
        state.files.push_back(sink.get());
        ApplyConsoleLevel(state);
        InstallCrashHandlers(state);
    }
    _sink = std::move(sink);
    // Picks up a rotation that failed while the sink was being opened, without waiting for the
    // next write.
    if (const std::optional<std::string> failure = _sink->TakeRotationFailure()) {
        Log::Warning(*failure);
    }
}

LogFile::~LogFile() {
    if (!_sink) {
        return;
    }
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    std::erase(state.logger.sinks(), _sink);
    std::erase(state.files, _sink.get());
    // Follows the erase because the console level depends on whether any file is left.
    ApplyConsoleLevel(state);
    _sink->flush();
}

}  // namespace engine
