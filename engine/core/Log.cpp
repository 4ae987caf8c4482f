#include "engine/core/Log.h"

#include <algorithm>
#include <mutex>

#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

namespace engine {
namespace {

std::shared_ptr<spdlog::sinks::sink> MakeConsoleSink() {
    auto console = std::make_shared<spdlog::sinks::stderr_color_sink_mt>();
    console->set_pattern("[%H:%M:%S.%e] [%^%l%$] %v");
    return console;
}

// Sinks are added and removed under the mutex, which every write holds too: spdlog's logger does
// not guard its list of sinks.
struct LogState {
    // A warning reaches the file at once, whatever happens to the process after.
    LogState() { logger.flush_on(spdlog::level::warn); }

    std::mutex mutex;
    std::vector<LogCapture*> captures;
    std::vector<LogCounter*> counters;
    bool console = true;
    std::size_t files = 0;
    std::shared_ptr<spdlog::sinks::sink> consoleSink = MakeConsoleSink();
    spdlog::logger logger{"engine", consoleSink};
};

LogState& State() {
    static LogState state;
    return state;
}

void ApplyConsoleLevel(LogState& state) {
    if (!state.console) {
        state.consoleSink->set_level(spdlog::level::off);
    } else {
        state.consoleSink->set_level(state.files > 0 ? spdlog::level::warn : spdlog::level::info);
    }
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

}  // namespace

void Log::Write(LogLevel level, std::string_view text) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    for (LogCapture* capture : state.captures) {
        capture->_lines.push_back({level, std::string(text)});
    }
    for (LogCounter* counter : state.counters) {
        if (level == LogLevel::Warning) {
            ++counter->_counts.warnings;
        } else if (level == LogLevel::Error) {
            ++counter->_counts.errors;
        }
    }
    state.logger.log(ToSpdlog(level), "{}", text);
}

void Log::SetConsoleOutput(bool enabled) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    state.console = enabled;
    ApplyConsoleLevel(state);
}

LogCapture::LogCapture() {
    std::lock_guard lock(State().mutex);
    State().captures.push_back(this);
}

LogCapture::~LogCapture() {
    std::lock_guard lock(State().mutex);
    std::erase(State().captures, this);
}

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
    std::lock_guard lock(State().mutex);
    return _counts;
}

LogFile::LogFile(const std::filesystem::path& file) {
    try {
        _sink = std::make_shared<spdlog::sinks::basic_file_sink_mt>(file.string(), true);
    } catch (const spdlog::spdlog_ex& error) {
        Log::Warning("Log lines stay on the console: {}", error.what());
        return;
    }
    _sink->set_pattern("[%Y-%m-%d %H:%M:%S.%e] [%l] %v");
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    state.logger.sinks().push_back(_sink);
    ++state.files;
    ApplyConsoleLevel(state);
}

LogFile::~LogFile() {
    if (!_sink) {
        return;
    }
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    std::erase(state.logger.sinks(), _sink);
    --state.files;
    ApplyConsoleLevel(state);
    _sink->flush();
}

}  // namespace engine
