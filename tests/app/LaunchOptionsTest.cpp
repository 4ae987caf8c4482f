/*
 * Turns command lines into launch options and checks both outcomes: good values land in the parsed
 * fields, bad ones end with an exit code and a message on standard error. The tests up to the last
 * go through Parse, which builds an argv and calls the parser alone, so no game starts. The last
 * one goes through RunApplication and sees a refusal as the exit status a shell would get. A set
 * exitCode means the program is to stop, so the tests check it before they read the options.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "app/Application.h"
#include "app/LaunchOptions.h"

namespace farmshop {
namespace {

// The returned pointers lead into the caller's strings, so the vector must outlive them and stay
// unchanged while they are used. The program name goes in first because an insertion moves the
// strings and would leave earlier pointers dangling. {"--size", "1280x720"} gives three pointers,
// the name at index 0.
std::vector<char*> Argv(std::vector<std::string>& arguments) {
    arguments.insert(arguments.begin(), "farmshop");
    std::vector<char*> argv;
    for (std::string& argument : arguments) {
        argv.push_back(argument.data());
    }
    return argv;
}

// Takes its list by value: Argv adds the program name to this copy, and the copy keeps the strings
// alive until the parser has returned.
ParsedCommandLine Parse(std::vector<std::string> arguments) {
    std::vector<char*> argv = Argv(arguments);
    return ParseCommandLine(static_cast<int>(argv.size()), argv.data());
}

TEST(LaunchOptions, WindowSizeIsWidthByHeight) {
    const ParsedCommandLine parsed = Parse({"--size", "1280x720"});
    ASSERT_FALSE(parsed.exitCode);
    EXPECT_EQ(parsed.options.windowWidth, 1280);
    EXPECT_EQ(parsed.options.windowHeight, 720);
}

TEST(LaunchOptions, MalformedWindowSizesAreRefused) {
    // The sizes fail for different reasons: no separator, a side left out, a zero, a letter among
    // the digits, a third number, a negative side and a width that is too large.
    for (const char* size :
         {"1280", "x720", "1280x", "0x720", "12a0x720", "1280x720x2", "-5x5", "99999x720", ""}) {
        // The capture must begin before the parse, which prints the message, and end before the
        // first ASSERT, since a failed ASSERT leaves the test at once and the capture would stay
        // on.
        testing::internal::CaptureStderr();
        const ParsedCommandLine parsed = Parse({"--size", size});
        const std::string message = testing::internal::GetCapturedStderr();
        ASSERT_TRUE(parsed.exitCode) << size;
        EXPECT_NE(*parsed.exitCode, 0) << size;
        EXPECT_NE(message.find("WIDTHxHEIGHT"), std::string::npos) << size;
    }
}

// Each --env adds one variable in order, the value everything after the first '='.
TEST(LaunchOptions, BuildConfigurationOverridesAreCollectedInOrder) {
    // "ORBEnvironment=" has nothing after its '=', which is a valid empty value, and "url=a=b"
    // keeps its second '='. The option between the two --env shows that they need not be
    // neighbours.
    const ParsedCommandLine parsed =
        Parse({"--env", "ORBEnvironment=", "--build-config", "QA", "--env", "url=a=b", "--notch"});
    ASSERT_FALSE(parsed.exitCode);
    const BuildConfigOverrides& overrides = parsed.options.buildConfig;
    EXPECT_EQ(overrides.name, "QA");
    // An ASSERT, because the lines below index into the vector and a shorter one would be read
    // past its end.
    ASSERT_EQ(overrides.variables.size(), 2u);
    EXPECT_EQ(overrides.variables[0].key, "ORBEnvironment");
    EXPECT_EQ(overrides.variables[0].value, "");
    EXPECT_EQ(overrides.variables[1].key, "url");
    EXPECT_EQ(overrides.variables[1].value, "a=b");
    EXPECT_TRUE(parsed.options.simulateNotch);
    // Without --build-config the name stays unset, which is distinct from a name that was given.
    EXPECT_FALSE(Parse({}).options.buildConfig.name);
}

TEST(LaunchOptions, TheEdgesOfEachRangeAreAccepted) {
    // The seed is 2^64 - 1, the largest 64-bit value, 3 is the lowest frame rate, and 604800 is
    // seven days of 86400 seconds. The map name holds two dots and still passes: dots are refused
    // as the whole name or in a path, not inside a plain name.
    const ParsedCommandLine parsed = Parse({"--seed", "18446744073709551615", "--fps", "3",
                                            "--seconds", "604800", "--map", "farm..v2"});
    ASSERT_FALSE(parsed.exitCode);
    EXPECT_EQ(parsed.options.seed, std::numeric_limits<std::uint64_t>::max());
    EXPECT_EQ(parsed.options.fps, 3);
    EXPECT_EQ(parsed.options.seconds, 604800.0);
    EXPECT_EQ(Parse({"--seed", "0"}).options.seed, 0u);
}

// The build's version, from the CMake project, and nothing else runs.
TEST(LaunchOptions, VersionPrintsTheProjectVersionAndStops) {
    // The version goes to standard output, where a refusal goes to standard error. The exit code
    // is set here too, but to 0: stopping is not a failure.
    testing::internal::CaptureStdout();
    const ParsedCommandLine parsed = Parse({"--version"});
    const std::string printed = testing::internal::GetCapturedStdout();
    ASSERT_TRUE(parsed.exitCode);
    EXPECT_EQ(*parsed.exitCode, 0);
    EXPECT_EQ(printed, std::string(CMAKE_PROJECT_VERSION) + "\n");
    // Without this an empty version would pass the comparison above, as both sides would be a lone
    // line break.
    EXPECT_STRNE(CMAKE_PROJECT_VERSION, "");
}

// Through the real entry point: each is refused before anything is opened, with a message a
// person can act on and CLI's status for a bad value.
TEST(LaunchOptions, OnlyAHeadlessRunAnswersTheTermsUnlessToldTo) {
    struct Case {
        std::vector<std::string> arguments;
        std::optional<ConsentAnswer> consent;
    };
    // A headless run has nobody to tap a button, so it accepts by default; an explicit answer wins
    // over that default and also counts in a window run. With neither, the answer stays unset.
    const Case cases[] = {
        {{}, std::nullopt},
        {{"--headless"}, ConsentAnswer::Accept},
        {{"--headless", "--consent", "decline"}, ConsentAnswer::Decline},
        {{"--consent", "accept"}, ConsentAnswer::Accept},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.arguments));
        const ParsedCommandLine parsed = Parse(c.arguments);
        ASSERT_FALSE(parsed.exitCode);
        EXPECT_EQ(parsed.options.consent, c.consent);
    }
}

TEST(LaunchOptions, TheDebugToolsFollowTheBuildUnlessToldAndTheConsoleNeedsAHeadlessRun) {
    struct Case {
        std::vector<std::string> arguments;
        std::optional<bool> debug;  // nothing: refused
        bool console = false;
    };
    // With no --debug the expected value follows the build's FARMSHOP_DEBUG_TOOLS, so the table
    // holds in either kind of build. The flag alone means true, and "=false" turns the tools off
    // even where the build has them. Rows that leave out the last member expect no console.
    const Case cases[] = {
        {{}, FARMSHOP_DEBUG_TOOLS != 0},
        {{"--debug"}, true},
        {{"--debug=false"}, false},
        {{"--headless", "--console"}, FARMSHOP_DEBUG_TOOLS != 0, true},
        {{"--console"}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.arguments));
        const ParsedCommandLine parsed = Parse(c.arguments);
        // Compares in both directions: a refusal where options were expected fails, and so does a
        // parse that succeeds where a refusal was expected.
        ASSERT_EQ(parsed.exitCode.has_value(), !c.debug.has_value());
        if (c.debug) {
            EXPECT_EQ(parsed.options.debug, *c.debug);
            EXPECT_EQ(parsed.options.console, c.console);
        }
    }
}

TEST(LaunchOptions, HostileValuesAreRefusedWithAShortMessage) {
    struct Case {
        std::vector<std::string> arguments;
        std::string message;
    };
    // The expected texts are searched for within the output, so they may be just the start of a
    // message, as with the --popup one that stops at the brace before the list of names.
    const std::string seconds = "--seconds: expected game seconds above 0 and at most 604800";
    const std::string fps = "--fps: expected 3 to 1000 frames a second";
    const std::string seed = "--seed: expected a whole number from 0 to 18446744073709551615";
    const std::string map = "--map: expected the plain name of a map";
    const std::string env = "--env: expected KEY=VALUE with a key without spaces";
    // Several values sit right beside an accepted edge: 604800.5 above 604800, 2 and 1001 around 3
    // to 1000, and 18446744073709551616 one above the largest seed. "nan" needs its own row
    // because comparisons such as nan < 0 and nan > 604800 are both false, so a check that merely
    // looks for values outside the range would let it through.
    const std::vector<Case> cases = {
        {{"--seconds", "nan"}, seconds},
        {{"--seconds", "inf"}, seconds},
        {{"--seconds", "1e300"}, seconds},
        {{"--seconds", "1e12"}, seconds},
        {{"--seconds", "604800.5"}, seconds},
        {{"--seconds", "0"}, seconds},
        {{"--seconds", "-1"}, seconds},
        {{"--seconds", "ten"}, seconds},
        {{"--fps", "1"}, fps},
        {{"--fps", "2"}, fps},
        {{"--fps", "0"}, fps},
        {{"--fps", "1001"}, fps},
        {{"--fps", "60.5"}, fps},
        {{"--seed", "-1"}, seed},
        {{"--seed", "18446744073709551616"}, seed},
        {{"--seed", "99999999999999999999999"}, seed},
        {{"--seed", "1.5"}, seed},
        {{"--seed", "0x10"}, seed},
        {{"--map", "../../x"}, map},
        {{"--map", "maps/farm"}, map},
        {{"--map", "..\\farm"}, map},
        {{"--map", ".."}, map},
        {{"--map", "."}, map},
        {{"--map", ""}, map},
        {{"--popup", "Nope"}, "--popup: Nope not in {"},
        {{"--frames", "0"}, "--frames: Value 0 not in range 1 to 9223372036854775807"},
        {{"--frames", "-1"}, "--frames: Value -1 not in range 1 to 9223372036854775807"},
        {{"--env", "ORBEnvironment"}, env},
        {{"--env", "=production"}, env},
        {{"--env", "ORB Environment=x"}, env},
        {{"--env", ""}, env},
        {{"--consent", "maybe"}, "--consent: Check maybe value in {"},
        {{"--timeline", "t.csv", "--timeline-every", "0"},
         "--timeline-every: expected game seconds"},
    };
    // Copies the case because the arguments grow twice, here by --headless and in Argv by the
    // program name.
    for (Case c : cases) {
        SCOPED_TRACE(c.arguments.front() + " " + c.arguments.back());
        // --timeline is refused without a headless run, so its row would otherwise fail for that
        // reason and not for the interval of 0. The trace above is built first, so it still ends
        // with the value under test.
        c.arguments.push_back("--headless");
        std::vector<char*> argv = Argv(c.arguments);
        testing::internal::CaptureStderr();
        const int status = RunApplication(static_cast<int>(argv.size()), argv.data());
        const std::string printed = testing::internal::GetCapturedStderr();
        EXPECT_EQ(status, static_cast<int>(CLI::ExitCodes::ValidationError));
        EXPECT_NE(printed.find(c.message), std::string::npos) << printed;
        EXPECT_LT(printed.size(), 300u) << printed;
    }
}

}  // namespace
}  // namespace farmshop
