/*
 * Declares the game's flags and options on a CLI11 app, bound by reference to the fields of the
 * result, and parses argv once. Plain values go straight into their fields after a validator has
 * passed the text; options with a format of their own go to callbacks that parse and store. A
 * refused value becomes a CLI11 parse error, which ParseCommandLine catches and turns into an exit
 * code. Help and version requests take the same path, so a caller has to look at exitCode before
 * using the options.
 */
#include "app/LaunchOptions.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include <fmt/format.h>
#include <CLI/CLI.hpp>

#include "app/ShownPopup.h"
#include "engine/core/ApplicationVersion.h"
#include "engine/core/Time.h"

namespace farmshop {
namespace {

constexpr int kLargestWindowSide = 16384;
// Top of the range --fps accepts; the bottom is worked out from the engine's longest step.
constexpr int kFastestFps = 1000;
// A week of game time: far past any session a person plays, and short enough that the run
// still ends.
constexpr double kLongestRunSeconds = 7.0 * 24.0 * 3600.0;

// The number that is the whole of the text, or nothing.
template <class Number>
std::optional<Number> WholeNumber(std::string_view text) {
    Number value{};
    // No leading space or plus sign is skipped here, so " 5" and "+5" are refused like any other
    // stray character.
    const auto [stop, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Both tests are needed: "60fps" converts to 60 without an error but stops at the f. Empty
    // text and a number too large for the type come back as errors.
    if (error != std::errc{} || stop != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

// CLI's own number ranges let NaN through (no comparison with it holds) and, for doubles, print
// the largest double in full; this one names the bounds a person would write.
CLI::Validator GameSeconds() {
    // CLI11 reads an empty string from a validator as acceptance and any other string as the
    // message to show.
    return CLI::Validator(
        [](const std::string& text) -> std::string {
            const std::optional<double> seconds = WholeNumber<double>(text);
            // Written as comparisons that must hold, so "nan" is refused; "inf" parses too and
            // fails the upper bound.
            if (seconds && *seconds > 0.0 && *seconds <= kLongestRunSeconds) {
                return {};
            }
            return fmt::format("expected game seconds above 0 and at most {:.0f} (a week), got {}",
                               kLongestRunSeconds, text);
        },
        "SECONDS");
}

// The fewest frames a second whose step the engine takes whole: it clamps a longer step to its
// maximum, and the run would simulate less game time than asked for.
int SlowestFps() {
    // Taken from a default-constructed Time, so the bound follows the engine's default maximum and
    // needs no world yet.
    const float longest = engine::Time().MaximumDeltaTime();
    int fps = 1;
    // If the maximum were 0.25 s, the steps 1, 0.5 and 0.333 would be too long and the loop would
    // stop at 4. It relies on the maximum being positive.
    while (1.0f / static_cast<float>(fps) > longest) {
        ++fps;
    }
    return fps;
}

CLI::Validator FramesPerSecond() {
    // The lower bound is computed once, when the validator is made, and used for both the test and
    // the message.
    return CLI::Validator(
        [slowest = SlowestFps()](const std::string& text) -> std::string {
            const std::optional<int> fps = WholeNumber<int>(text);
            if (fps && *fps >= slowest && *fps <= kFastestFps) {
                return {};
            }
            return fmt::format(
                "expected {} to {} frames a second (the engine steps at most 1/{} s of game time "
                "a frame), got {}",
                slowest, kFastestFps, slowest, text);
        },
        "FPS");
}

// CLI reads "-1" into an unsigned number as its largest value, and clamps numbers past it.
void ParseSeed(const std::string& text, LaunchOptions& options) {
    // An unsigned conversion takes no minus sign, so "-1" fails instead of wrapping, and 2^64
    // fails as out of range while 2^64-1 passes.
    const std::optional<std::uint64_t> seed = WholeNumber<std::uint64_t>(text);
    if (!seed) {
        throw CLI::ValidationError("--seed",
                                   fmt::format("expected a whole number from 0 to {}, got {}",
                                               std::numeric_limits<std::uint64_t>::max(), text));
    }
    options.seed = *seed;
}

// A map is named, not located: the name must not lead out of the maps folder.
CLI::Validator PlainMapName() {
    return CLI::Validator(
        [](const std::string& name) -> std::string {
            // "farm" passes; "../farm" and "sub\farm" fail on their separators, on every platform.
            // The two dot names hold no separator and so have tests of their own.
            if (!name.empty() && name != "." && name != ".." &&
                name.find_first_of("/\\") == std::string::npos) {
                return {};
            }
            return fmt::format(
                "expected the plain name of a map in <data-root>/maps/, without '/', '\\' or "
                "'..', got '{}'",
                name);
        },
        "NAME");
}

// "1280x720" -> width and height; throws CLI's validation error for anything else.
void ParseWindowSize(const std::string& text, LaunchOptions& options) {
    // Splits at the first x: "1280x720" gives a cross at 4. In "12x34x5" the second part is
    // "34x5", which is not a whole number and is refused.
    const std::size_t cross = text.find('x');
    const auto side = [&text](std::string_view digits) {
        // An empty side, as in "x720" or "1280x", is no number and takes the same error as one out
        // of range.
        const std::optional<int> value = WholeNumber<int>(digits);
        if (!value || *value < 1 || *value > kLargestWindowSide) {
            throw CLI::ValidationError("--size", "expected WIDTHxHEIGHT in pixels, got " + text);
        }
        return *value;
    };
    if (cross == std::string::npos) {
        throw CLI::ValidationError("--size", "expected WIDTHxHEIGHT in pixels, got " + text);
    }
    // A view lets both halves be cut without copying; text outlives the calls.
    const std::string_view whole = text;
    // The width is stored before the height is checked, so a bad height leaves it changed; the
    // error then ends the parse.
    options.windowWidth = side(whole.substr(0, cross));
    options.windowHeight = side(whole.substr(cross + 1));
}

bool HasSpace(std::string_view text) {
    // The cast matters: isspace is undefined for negative values, which a plain char can hold for
    // bytes above 127.
    return std::ranges::any_of(
        text, [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; });
}

// "KEY=VALUE", the value possibly empty; the key a plain word a service would look up.
void ParseEnvironmentVariable(const std::string& text, LaunchOptions& options) {
    // Only the first equals sign splits, so "A=b=c" gives the key A and the value "b=c".
    const std::size_t equals = text.find('=');
    const std::string_view key = std::string_view(text).substr(0, equals);
    // Without an equals sign the key is the whole text, so that case has to be tested for itself.
    if (equals == std::string::npos || key.empty() || HasSpace(key)) {
        throw CLI::ValidationError(
            "--env", "expected KEY=VALUE with a key without spaces, got '" + text + "'");
    }
    // Appends without looking for the key, so giving the same key twice leaves two entries in
    // command line order.
    options.buildConfig.variables.push_back({std::string(key), text.substr(equals + 1)});
}

}  // namespace

ParsedCommandLine ParseCommandLine(int argc, char** argv) {
    ParsedCommandLine parsed;
    // The bindings and callbacks below hold references into parsed, which stays in place while the
    // app parses.
    LaunchOptions& options = parsed.options;
    CLI::App app{"Farm Shop: run your own farm shop."};
    app.add_flag("--headless", options.headless,
                 "Run the simulation without a window, with fixed steps, as fast as possible; "
                 "the log goes to farmshop.log in the data folder");
    app.add_option("--seconds", options.seconds, "Game seconds to simulate when headless")
        ->check(GameSeconds());
    app.add_option("--fps", options.fps,
                   "Fixed frames per second of game time when headless or with --frames")
        ->check(FramesPerSecond());
    // Takes the raw text through a callback, because CLI11's own conversion would run before any
    // check of ours.
    app.add_option_function<std::string>(
        "--seed", [&options](const std::string& text) { ParseSeed(text, options); },
        "Seed of the engine's random numbers, 0 to 2^64-1 (default 1)");
    app.add_option("--data-dir", options.dataDir,
                   "Folder for saves and settings (default $FARMSHOP_DATA_DIR or "
                   "$XDG_DATA_HOME/farmshop)");
    // The folder must already exist when the command line is parsed; --data-dir has no such check.
    app.add_option(
           "--data-root", options.dataRoot,
           "Folder with the designer data (default $FARMSHOP_DATA_ROOT or the build's data/)")
        ->check(CLI::ExistingDirectory);
    app.add_option("--report", options.report, "Write a JSON report of the run to this file");
    // The returned option is kept so that --timeline-every can require it by pointer.
    CLI::Option* timeline =
        app.add_option("--timeline", options.timeline,
                       "Headless: write the run's level, wallet, shops and sales as CSV rows")
            ->needs("--headless");
    app.add_option("--timeline-every", options.timelineSeconds,
                   "Game seconds between two --timeline rows (default 10)")
        ->check(GameSeconds())
        ->needs(timeline);
    app.add_option("--map", options.map, "Map layout to play, from <data-root>/maps/<name>.json")
        ->check(PlainMapName());
    // Takes exactly two values, so testSave holds either none or the map and player strings in
    // that order.
    app.add_option("--test-save", options.testSave,
                   "Start in testing mode from two save strings: MAP PLAYER")
        ->expected(2);
    app.add_flag("--autoplay", options.autoplay,
                 "Let a bot play through the joystick and the buttons");
    // Starts at 1 because 0 in the field means that no frame count was given.
    CLI::Option* frames =
        app.add_option("--frames", options.frames,
                       "Frames to show in the window, in fixed steps as when headless, then exit")
            ->check(CLI::Range(std::int64_t{1}, std::numeric_limits<std::int64_t>::max()));
    app.add_option("--screenshot", options.screenshot,
                   "Save the last frame shown in the window as this PNG (with --frames)")
        ->needs(frames);
    app.add_option("--popup", options.popup, "Open this popup once the game has started")
        ->check(CLI::IsMember(ShowablePopups()));
    app.add_flag("--overview", options.overview,
                 "Frame the map's whole walkable ground instead of following the farmer");
    app.add_flag("--stats", options.stats,
                 "Show frame time, draw calls and triangles in the title; print them at exit");
    app.add_option_function<std::string>(
        "--size", [&options](const std::string& text) { ParseWindowSize(text, options); },
        "Window size in pixels, WIDTHxHEIGHT (default 540x960)");
    app.add_flag("--notch", options.simulateNotch,
                 "Window: simulate a phone's notch and rounded corners and their safe area");
    // One value per --env: without the limit a vector option would also swallow the words after
    // it. Repeated uses arrive here together in one vector.
    app.add_option_function<std::vector<std::string>>(
           "--env",
           [&options](const std::vector<std::string>& texts) {
               for (const std::string& text : texts) {
                   ParseEnvironmentVariable(text, options);
               }
           },
           "Set an environment variable of the build configuration, KEY=VALUE (repeatable)")
        ->allow_extra_args(false);
    app.add_option_function<std::string>(
        "--build-config", [&options](const std::string& name) { options.buildConfig.name = name; },
        "Name of the build configuration (default the one in <data-root>/build_config.json)");
    // The transformer both checks the word and replaces it with the enum value, so other words are
    // refused.
    app.add_option("--consent", options.consent,
                   "Without --autoplay: answer the terms of service screen, accept or decline "
                   "(headless default accept)")
        ->transform(CLI::CheckedTransformer(std::map<std::string, ConsentAnswer>{
            {"accept", ConsentAnswer::Accept}, {"decline", ConsentAnswer::Decline}}));
    app.add_flag("--quiet", options.quiet, "Do not print log lines to the console");
    app.add_flag("--debug", options.debug,
                 "Bind the working command registry and register the developer's cheats");
    // Looks the flag up by name, which throws if it is not declared yet, so --headless has to be
    // added earlier.
    app.add_flag("--console", options.console,
                 "Headless: run command lines from standard input and print what they log "
                 "(with --debug)")
        ->needs(app.get_option("--headless"));
    app.set_version_flag("--version", std::string(engine::ApplicationVersion()));
    try {
        app.parse(argc, argv);
        // Done after parsing so that an explicit --consent wins; in a window the answer stays
        // empty.
        if (options.headless && !options.consent) {
            options.consent = ConsentAnswer::Accept;
        }
    } catch (const CLI::ParseError& error) {
        // Prints the help, version or error text and gives the code: 0 for help and version,
        // non-zero for errors. The options may be only partly filled.
        parsed.exitCode = app.exit(error);
    }
    return parsed;
}

}  // namespace farmshop
