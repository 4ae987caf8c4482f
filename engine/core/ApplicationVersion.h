#pragma once
// The application's version as the build names it (the CMake project's VERSION), for the
// settings screen and `--version`.
//
//   Log::Info("Starting version {}", ApplicationVersion());
//
// The build sets it on ApplicationVersion.cpp alone, so a new version recompiles one file.
#include <string_view>

namespace engine {

std::string_view ApplicationVersion();

}  // namespace engine
