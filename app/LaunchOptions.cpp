#include "app/LaunchOptions.h"

#include <charconv>
#include <string>

#include <CLI/CLI.hpp>

namespace farmshop {
namespace {

constexpr int kLargestWindowSide = 16384;

// "1280x720" -> width and height; throws CLI's validation error for anything else.
void ParseWindowSize(const std::string& text, LaunchOptions& options) {
    const std::size_t cross = text.find('x');
    const auto side = [&text](std::size_t begin, std::size_t end) {
        int value = 0;
        const auto [stop, error] = std::from_chars(text.data() + begin, text.data() + end, value);
        if (error != std::errc{} || stop != text.data() + end || value < 1 ||
            value > kLargestWindowSide) {
            throw CLI::ValidationError("--size", "expected WIDTHxHEIGHT in pixels, got " + text);
        }
        return value;
    };
    if (cross == std::string::npos) {
        throw CLI::ValidationError("--size", "expected WIDTHxHEIGHT in pixels, got " + text);
    }
    options.windowWidth = side(0, cross);
    options.windowHeight = side(cross + 1, text.size());
}

}  // namespace

ParsedCommandLine ParseCommandLine(int argc, char** argv) {
    ParsedCommandLine parsed;
    LaunchOptions& options = parsed.options;
    CLI::App app{"Farm Shop: run your own farm shop."};
    app.add_flag("--headless", options.headless,
                 "Run the simulation without a window, with fixed steps, as fast as possible; "
                 "the log goes to farmshop.log in the data folder");
    app.add_option("--seconds", options.seconds, "Game seconds to simulate when headless")
        ->check(CLI::PositiveNumber);
    app.add_option("--fps", options.fps, "Fixed frames per second of game time when headless")
        ->check(CLI::Range(1, 1000));
    app.add_option("--seed", options.seed, "Seed of the engine's random numbers");
    app.add_option("--data-dir", options.dataDir,
                   "Folder for saves and settings (default $FARMSHOP_DATA_DIR or "
                   "$XDG_DATA_HOME/farmshop)");
    app.add_option(
           "--data-root", options.dataRoot,
           "Folder with the designer data (default $FARMSHOP_DATA_ROOT or the build's data/)")
        ->check(CLI::ExistingDirectory);
    app.add_option("--report", options.report, "Write a JSON report of the run to this file");
    app.add_option("--map", options.map, "Map layout to play, from <data-root>/maps/<name>.json");
    app.add_option("--test-save", options.testSave,
                   "Start in testing mode from two save strings: MAP PLAYER")
        ->expected(2);
    app.add_flag("--autoplay", options.autoplay,
                 "Let a bot play through the joystick and the buttons");
    CLI::Option* frames =
        app.add_option("--frames", options.frames, "Frames to show in the window, then exit")
            ->check(CLI::PositiveNumber);
    app.add_option("--screenshot", options.screenshot,
                   "Save the last frame shown in the window as this PNG (with --frames)")
        ->needs(frames);
    app.add_flag("--stats", options.stats,
                 "Show frame time, draw calls and triangles in the title; print them at exit");
    app.add_option_function<std::string>(
        "--size", [&options](const std::string& text) { ParseWindowSize(text, options); },
        "Window size in pixels, WIDTHxHEIGHT (default 540x960)");
    app.add_flag("--quiet", options.quiet, "Do not print log lines to the console");
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        parsed.exitCode = app.exit(error);
    }
    return parsed;
}

}  // namespace farmshop
