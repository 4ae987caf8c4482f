#pragma once
// The command line of the game, parsed once at start.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "services/core/CurrentBuildConfig.h"

namespace farmshop {

// How a run without the bot answers the terms of service screen.
enum class ConsentAnswer { Accept, Decline };

struct LaunchOptions {
    bool headless = false;
    double seconds = 60.0;
    int fps = 60;
    std::uint64_t seed = 1;
    std::optional<std::filesystem::path> dataDir;
    std::optional<std::filesystem::path> dataRoot;
    std::optional<std::filesystem::path> report;
    // Headless: a CSV row of the run's progress every timelineSeconds of game time.
    std::optional<std::filesystem::path> timeline;
    double timelineSeconds = 10.0;
    std::string map = "farm";
    // Testing mode: the session starts from these two save strings (map, player).
    std::vector<std::string> testSave;
    bool quiet = false;
    // A bot plays through the player's controls, headless or in the window.
    bool autoplay = false;
    // Window only: save the picture of the last of `frames` frames, then exit.
    std::optional<std::filesystem::path> screenshot;
    std::int64_t frames = 0;           // 0: run until the window is closed
    std::optional<std::string> popup;  // opened once the session has started
    bool overview = false;             // the camera frames the whole walkable map
    bool stats = false;     // frame time, draw calls and triangles in the title and at exit
    int windowWidth = 540;  // a phone held upright, the shape the screens are laid out for
    int windowHeight = 960;
    // Window only: a phone's notch and rounded corners drawn over the game, its safe area set.
    bool simulateNotch = false;
    BuildConfigOverrides buildConfig;  // --build-config NAME, --env KEY=VALUE
    // Without the bot: answers the terms screen when it shows. Accept in a headless run unless
    // --consent says otherwise; none in the window, where the player answers.
    std::optional<ConsentAnswer> consent;
    // The working command registry and the cheats instead of the shipped inert registry; on by
    // default in a build configured with FARMSHOP_DEBUG_TOOLS (the dev preset).
    bool debug = FARMSHOP_DEBUG_TOOLS != 0;
    // Headless: run command lines read from standard input (with the debug tools).
    bool console = false;
};

struct ParsedCommandLine {
    LaunchOptions options;
    std::optional<int> exitCode;  // set when the program should stop (help, bad arguments)
};

// Parses argv; bad arguments print CLI11's message and set exitCode.
ParsedCommandLine ParseCommandLine(int argc, char** argv);

}  // namespace farmshop
