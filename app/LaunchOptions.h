#pragma once
// The command line of the game, parsed once at start.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace farmshop {

struct LaunchOptions {
    bool headless = false;
    double seconds = 60.0;
    int fps = 60;
    std::uint64_t seed = 1;
    std::optional<std::filesystem::path> dataDir;
    std::optional<std::filesystem::path> dataRoot;
    std::optional<std::filesystem::path> report;
    std::string map = "farm";
    // Testing mode: the session starts from these two save strings (map, player).
    std::vector<std::string> testSave;
    bool quiet = false;
    // Headless only: a bot plays through the player's controls.
    bool autoplay = false;
};

struct ParsedCommandLine {
    LaunchOptions options;
    std::optional<int> exitCode;  // set when the program should stop (help, bad arguments)
};

// Parses argv; bad arguments print CLI11's message and set exitCode.
ParsedCommandLine ParseCommandLine(int argc, char** argv);

}  // namespace farmshop
