#pragma once
// The engine's log: info, warning and error lines through one spdlog logger.
//
//   Log::Info("Saving game");
//   Log::Warning("Spot {} has no owner", name);
//
// A call with only a text logs it as it is (no formatting, so braces are safe); a call with
// arguments formats with fmt. Lines go to standard error unless SetConsoleOutput(false).
//
// Four scoped objects watch or redirect the log; each sees only what is written while it lives,
// so nothing a run or a test reads carries over from an earlier one in the same process:
//   LogCapture   records every line (tests and tools);
//   LogCounter   tallies warnings and errors (a run's report);
//   LogTail      keeps the last few lines in a fixed ring that a signal handler can write out
//                (a crash report);
//   LogFile      writes every line to a fresh file that moves aside as `<file>.1` when full,
//                keeping a few such (see Settings), and while it lives the console shows only
//                warnings and errors (runs without a window, whose terminal shows progress). A
//                file that can't be opened is reported as a warning and the console keeps
//                every line; a file that can't be moved aside is reported and written on.
//
// A log file takes its lines in memory and writes them in large blocks, so a line costs a copy,
// not a system call. A warning or an error writes out at once everything before it, and what is
// left reaches the file when the LogFile closes, at exit, and when the process dies of a fatal
// signal (an abort, a segmentation fault, ...). The first LogFile installs the handlers for
// those signals; each writes the buffers out and hands the signal on to the handler it replaced.
// Traps: a process killed outright (SIGKILL) loses the info lines since the last warning.
#include <array>
#include <atomic>
#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

namespace engine {

class RotatingFileSink;

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
    bool operator==(const LogLine&) const = default;
};

struct LogCounts {
    std::size_t warnings = 0;
    std::size_t errors = 0;
};

namespace Log {

void Write(LogLevel level, std::string_view text);

inline void Info(std::string_view text) {
    Write(LogLevel::Info, text);
}
inline void Warning(std::string_view text) {
    Write(LogLevel::Warning, text);
}
inline void Error(std::string_view text) {
    Write(LogLevel::Error, text);
}

template <class A0, class... A>
void Info(fmt::format_string<A0, A...> format, A0&& a0, A&&... args) {
    Write(LogLevel::Info, fmt::format(format, std::forward<A0>(a0), std::forward<A>(args)...));
}
template <class A0, class... A>
void Warning(fmt::format_string<A0, A...> format, A0&& a0, A&&... args) {
    Write(LogLevel::Warning, fmt::format(format, std::forward<A0>(a0), std::forward<A>(args)...));
}
template <class A0, class... A>
void Error(fmt::format_string<A0, A...> format, A0&& a0, A&&... args) {
    Write(LogLevel::Error, fmt::format(format, std::forward<A0>(a0), std::forward<A>(args)...));
}

// Console output is on by default; headless runs and tests may silence it.
void SetConsoleOutput(bool enabled);

// Text from outside the program (a save, a file) cut to at most ClippedLength characters for a
// log line, with its full length when cut: a damaged save may hold a megabyte in one value.
inline constexpr std::size_t ClippedLength = 64;
std::string Clipped(std::string_view text);

}  // namespace Log

// Records every log line written during its lifetime. Captures nest; each sees every line.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogLine>& Lines() const { return _lines; }
    bool Contains(LogLevel level, std::string_view text) const;
    std::size_t Count(LogLevel level) const;
    void Clear() { _lines.clear(); }

private:
    friend void Log::Write(LogLevel, std::string_view);
    std::vector<LogLine> _lines;
};

// Counts the warnings and errors written during its lifetime. Counters nest.
class LogCounter {
public:
    LogCounter();
    ~LogCounter();
    LogCounter(const LogCounter&) = delete;
    LogCounter& operator=(const LogCounter&) = delete;

    LogCounts Counts() const;

private:
    friend void Log::Write(LogLevel, std::string_view);
    LogCounts _counts;
};

// Writes all of `text` to the descriptor with write(2) alone, going on after a write cut short by
// a signal; a signal handler may call it.
void WriteAllSignalSafe(int fd, std::string_view text);

// Keeps the last Lines lines, each cut to LineChars characters, in memory of its own. WriteTo
// uses write(2) alone, with no lock and no allocation, so a signal handler may call it; a line
// another thread is writing at that moment may come out torn.
class LogTail {
public:
    static constexpr std::size_t Lines = 20;
    static constexpr std::size_t LineChars = 200;

    LogTail();
    ~LogTail();
    LogTail(const LogTail&) = delete;
    LogTail& operator=(const LogTail&) = delete;

    // The kept lines, oldest first, each as "[level] text\n".
    void WriteTo(int fd) const;

private:
    friend void Log::Write(LogLevel, std::string_view);
    void Add(LogLevel level, std::string_view text);

    struct Line {
        std::array<char, LineChars> text{};
        std::size_t length = 0;
    };
    std::array<Line, Lines> _lines{};
    std::atomic<std::size_t> _added = 0;  // lines ever added; the next goes at _added % Lines
};

// Sends every line to `file` during its lifetime; see the preface for the console and
// engine/core/RotatingFileSink.h for how the files rotate.
class LogFile {
public:
    // Four files of at most a megabyte: a game day of headless autoplay writes about 3.7 MB.
    struct Settings {
        std::size_t maxFileBytes = std::size_t{1024} * 1024;
        int keptFiles = 3;  // renamed-aside files besides the current one
    };

    explicit LogFile(const std::filesystem::path& file);
    LogFile(const std::filesystem::path& file, Settings settings);
    ~LogFile();
    LogFile(const LogFile&) = delete;
    LogFile& operator=(const LogFile&) = delete;

    bool IsOpen() const { return _sink != nullptr; }

private:
    std::shared_ptr<RotatingFileSink> _sink;
};

}  // namespace engine
