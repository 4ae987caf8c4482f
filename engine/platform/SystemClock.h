#pragma once
// The device's two clocks as the operating system keeps them: the time since boot, which the
// user cannot set and which counts the time spent asleep, and the local wall time with its
// offset from UTC, which the user can move at will.
//
//   std::int64_t uptime = engine::BootSeconds();    // 0 at boot, whole seconds
//   engine::WallTime now = engine::LocalWallTime();  // now.local == now.utc + now.utcOffset
//
// Traps: the boot clock starts again from 0 at every restart, so a value kept across runs is
// only comparable within one boot. On Linux it is CLOCK_BOOTTIME; elsewhere a steady clock,
// which may stop while the machine sleeps.
#include <chrono>
#include <cstdint>

namespace engine {

struct WallTime {
    std::chrono::sys_seconds utc;
    std::chrono::seconds utcOffset{0};  // the local time zone's, daylight saving included
};

std::int64_t BootSeconds();
WallTime LocalWallTime();

}  // namespace engine
