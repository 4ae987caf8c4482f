/*
 * Reads the boot clock and the wall clock from the system, each with a fallback when the preferred
 * call fails.
 */
#include "engine/platform/SystemClock.h"

#include <ctime>

namespace engine {

std::int64_t BootSeconds() {
#ifdef CLOCK_BOOTTIME
    timespec now{};
    if (clock_gettime(CLOCK_BOOTTIME, &now) == 0) {
        return static_cast<std::int64_t>(now.tv_sec);
    }
#endif
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

WallTime LocalWallTime() {
    // Rounds down to whole seconds, so the offset is looked up for the very second returned.
    const auto utc = std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
    const std::time_t seconds = std::chrono::system_clock::to_time_t(utc);
    std::tm local{};
    if (localtime_r(&seconds, &local) == nullptr) {
        return {utc, std::chrono::seconds{0}};
    }
    // Seconds east of UTC: 3600 for a zone one hour ahead.
    return {utc, std::chrono::seconds{local.tm_gmtoff}};
}

}  // namespace engine
