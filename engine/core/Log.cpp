#include "engine/core/Log.h"

#include <algorithm>
#include <atomic>
#include <mutex>

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

namespace engine {
namespace {

std::shared_ptr<spdlog::logger> MakeConsoleLogger() {
    auto console = std::make_shared<spdlog::logger>(
        "farmshop", std::make_shared<spdlog::sinks::stderr_color_sink_mt>());
    console->set_pattern("[%H:%M:%S.%e] [%^%l%$] %v");
    return console;
}

struct LogState {
    std::mutex mutex;
    std::vector<LogCapture*> captures;
    std::atomic<std::size_t> warnings{0};
    std::atomic<std::size_t> errors{0};
    std::atomic<bool> console{true};
    std::shared_ptr<spdlog::logger> logger = MakeConsoleLogger();
};

LogState& State() {
    static LogState state;
    return state;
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
    if (level == LogLevel::Warning) {
        ++state.warnings;
    } else if (level == LogLevel::Error) {
        ++state.errors;
    }
    {
        std::lock_guard lock(state.mutex);
        for (LogCapture* capture : state.captures) {
            capture->_lines.push_back({level, std::string(text)});
        }
    }
    if (state.console) {
        state.logger->log(ToSpdlog(level), "{}", text);
    }
}

LogCounts Log::Counts() { return {State().warnings.load(), State().errors.load()}; }

void Log::ResetCounts() {
    State().warnings = 0;
    State().errors = 0;
}

void Log::SetConsoleOutput(bool enabled) { State().console = enabled; }

LogCapture::LogCapture() {
    std::lock_guard lock(State().mutex);
    State().captures.push_back(this);
}

LogCapture::~LogCapture() {
    std::lock_guard lock(State().mutex);
    std::erase(State().captures, this);
}

bool LogCapture::Contains(LogLevel level, std::string_view text) const {
    return std::any_of(_lines.begin(), _lines.end(),
                       [&](const LogLine& line) { return line.level == level && line.text == text; });
}

std::size_t LogCapture::Count(LogLevel level) const {
    return static_cast<std::size_t>(std::count_if(
        _lines.begin(), _lines.end(), [&](const LogLine& line) { return line.level == level; }));
}

}  // namespace engine
