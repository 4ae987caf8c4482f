#pragma once
// The engine's log: info, warning and error lines through one spdlog logger.
//
//   Log::Info("Saving game");
//   Log::Warning("Spot {} has no owner", name);
//
// A call with only a text logs it as it is (no formatting, so braces are safe); a call with
// arguments formats with fmt. Tests and tools observe the log through LogCapture, which records
// every line written while it lives. Log::Counts() tallies warnings and errors since start (or
// since ResetCounts) for run reports. Lines go to standard error unless SetConsoleOutput(false).
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

namespace engine {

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

inline void Info(std::string_view text) { Write(LogLevel::Info, text); }
inline void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
inline void Error(std::string_view text) { Write(LogLevel::Error, text); }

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

LogCounts Counts();
void ResetCounts();
// Console output is on by default; headless runs and tests may silence it.
void SetConsoleOutput(bool enabled);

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

}  // namespace engine
