#pragma once
// Whether a captured log has a line of this level that holds `part`, for messages that name a
// test's own temporary paths or go on past the words a test checks.
#include <algorithm>
#include <string_view>

#include "engine/core/Log.h"

namespace engine {

inline bool Mentions(const LogCapture& log, LogLevel level, std::string_view part) {
    return std::any_of(log.Lines().begin(), log.Lines().end(), [&](const LogLine& line) {
        return line.level == level && line.text.find(part) != std::string_view::npos;
    });
}

}  // namespace engine
