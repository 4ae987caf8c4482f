/*
 * Checks how a typed line becomes a call: splitting, matching a name in any case, converting
 * arguments, and the log lines that explain a refusal. The fixture's handlers write each call as
 * text into one shared list, so a test hands HandleCommand a line and compares that list and the
 * captured log. A LogCapture has to exist before the line is handled, as it supplies the lines
 * compared afterwards. The tests outside the fixture build their own registry for name clashes,
 * removal and the hooks.
 */
#include "debug/CommandHandlers.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "debug/HelpCommand.h"
#include "engine/core/Log.h"
#include "services/core/MakeCommand.h"

namespace farmshop {
namespace {

using engine::LogCapture;
using engine::LogLevel;

// A registry with a command of each shape, each call written down as text.
class CommandRegistry : public testing::Test {
protected:
    // Help is registered first although it is not first by name, which lets the help test tell
    // sorted output from registration order.
    CommandRegistry() {
        commands.RegisterCommandHandler(MakeHelpCommand(this, commands));
        // The std::function spells out the parameter types that the usage text repeats: "int
        // count, [float scale = 1]". The default is given as text, so "give 3" ends as "Give 3 1".
        commands.RegisterCommandHandler(
            MakeCommand(this, "Give", "Gives things", {"count", {"scale", "1"}},
                        std::function<void(int, float)>([this](int count, float scale) {
                            calls.push_back(fmt::format("Give {} {}", count, scale));
                        })));
        // A list parameter takes all the words that are left, so "say" has no argument limit. The
        // bar and the angle brackets keep word borders visible: "a b" and c become <a b|c>, and no
        // words become <>.
        commands.RegisterCommandHandler(MakeCommand(
            this, "Say", "", {"words"},
            std::function<void(std::vector<std::string>)>([this](std::vector<std::string> words) {
                calls.push_back(fmt::format("Say <{}>", fmt::join(words, "|")));
            })));
        // One number fills both components, so "move 2" gives 2 2; three numbers are refused.
        commands.RegisterCommandHandler(MakeCommand(
            this, "Move", "", {"by"}, std::function<void(glm::vec2)>([this](glm::vec2 by) {
                calls.push_back(fmt::format("Move {} {}", by.x, by.y));
            })));
        // Accepts a colour name, or 1, 3 or 4 numbers. A single 0.5 is a grey with alpha 1, while
        // a fourth number sets the alpha.
        commands.RegisterCommandHandler(MakeCommand(
            this, "Paint", "", {"color"}, std::function<void(glm::vec4)>([this](glm::vec4 c) {
                calls.push_back(fmt::format("Paint {} {} {} {}", c.r, c.g, c.b, c.a));
            })));
        // A property logs its value or the change and writes nothing to `calls`, so its cases
        // expect no call.
        commands.RegisterCommandHandler(MakeProperty<float>(
            this, "Speed", "", [this] { return speed; }, [this](float value) { speed = value; }));
        // A command whose owner reports itself gone. CommandName stays "Vanish", which is what the
        // line matches and Help lists, while the error names the handler by MethodOrPropertyName,
        // "Gone".
        CommandHandler gone =
            MakeCommand(this, "Vanish", "", {},
                        std::function<void()>([this] { calls.emplace_back("Vanish"); }));
        gone.MethodOrPropertyName = "Gone";
        gone.OwnerExists = [] { return false; };
        commands.RegisterCommandHandler(std::move(gone));
    }

    CommandHandlers commands;
    std::vector<std::string> calls;
    float speed = 1.0f;
};

// Runs all cases through the fixture's one registry, so state that a command changes carries over
// to the next case.
TEST_F(CommandRegistry, RunsALineOrSaysWhyNot) {
    struct Case {
        const char* line;
        std::optional<std::string> call;  // nothing: no call
        // Compared with whole log lines, not parts of them.
        const char* logged;               // a line the log must hold; empty: none needed
    };
    // The order matters for Speed: "speed" has to read the initial 1 before "speed 2.5" changes
    // it.
    const Case cases[] = {
        {"give 3", "Give 3 1", ""},
        {"GIVE 3 2.5", "Give 3 2.5", ""},
        {"  give   4  ", "Give 4 1", ""},
        {"give x", std::nullopt,
         "The command Give expects the arguments int count, [float scale = 1]"},
        {"give 1 2 3", std::nullopt, "The command give 1 2 3 expects at most 2 arguments"},
        {"help extra", std::nullopt, "The command help extra expects at most 0 arguments"},
        {"nothing here", std::nullopt, "The command nothing here could not be found."},
        {"say \"a b\" c", "Say <a b|c>", ""},
        {"say", "Say <>", ""},
        {"move 2", "Move 2 2", ""},
        {"move 1,2", "Move 1 2", ""},
        {"move 1,2,3", std::nullopt, "Expected either 1 or 2 arguments."},
        {"paint Red", "Paint 1 0 0 1", ""},
        {"paint 0.5", "Paint 0.5 0.5 0.5 1", ""},
        {"paint 1,0,0,0.5", "Paint 1 0 0 0.5", ""},
        {"paint purple", std::nullopt,
         "Expected either a color name or 1 or 3 or 4 numerical arguments."},
        {"speed", std::nullopt, "Speed = 1"},
        {"speed 2.5", std::nullopt, "Speed set to 2.5"},
        {"speed fast", std::nullopt, "Invalid argument to property command Speed - expected float"},
        {"speed 1 2", std::nullopt, "Properties take either zero or one arguments"},
        {"vanish", std::nullopt,
         "The command handler Gone has been destroyed without being unregistered."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // Without this, front() below would still return the call of an earlier case.
        calls.clear();
        // A fresh capture for each case, so that its first line is this case's echo.
        const LogCapture capture;
        commands.HandleCommand(c.line);
        EXPECT_EQ(calls.empty() ? std::nullopt : std::optional(calls.front()), c.call);
        const bool found = std::ranges::any_of(
            capture.Lines(), [&c](const engine::LogLine& line) { return line.text == c.logged; });
        EXPECT_TRUE(*c.logged == '\0' || found) << "not logged: " << c.logged;
        // Every line is echoed before it runs.
        ASSERT_FALSE(capture.Lines().empty());
        // The echo is the line as typed: "  give   4  " keeps its outer and inner spaces.
        EXPECT_EQ(capture.Lines().front().text, c.line);
    }
}

TEST_F(CommandRegistry, HelpListsEveryCommandWithItsDescription) {
    const LogCapture capture;
    commands.HandleCommand("help");
    std::vector<std::string> lines;
    for (const engine::LogLine& line : capture.Lines()) {
        lines.push_back(line.text);
    }
    // The first entry is the echo of "help" itself. The rest is sorted by command name, a command
    // without a description is listed without the dash, and Vanish still appears although its
    // owner is gone.
    EXPECT_EQ(lines, (std::vector<std::string>{"help", "Give - Gives things",
                                               "Help - Lists all available commands with "
                                               "description",
                                               "Move", "Paint", "Say", "Speed", "Vanish"}));
}

TEST_F(CommandRegistry, ABlankLineIsNotRunOrEchoed) {
    const LogCapture capture;
    commands.HandleCommand("   ");
    EXPECT_TRUE(capture.Lines().empty());
}

TEST(CommandHandlers, SplitsAtSpacesOutsideQuotes) {
    struct Case {
        const char* line;
        std::vector<std::string> words;
    };
    // Quotes group words only when they open a word: "b c" loses them, but x"y z" stays one word
    // with its quotes kept. An unclosed quote takes the rest of the line and stays in the word,
    // and an empty pair of quotes yields no word at all.
    const Case cases[] = {
        {"a \"b c\" d", {"a", "b c", "d"}}, {"  a   b ", {"a", "b"}},   {"\"\" x", {"x"}},
        {"say \"a b", {"say", "\"a b"}},    {"x\"y z\"", {"x\"y z\""}}, {"", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(CommandHandlers::SplitCommandLine(c.line), c.words);
    }
}

TEST(CommandHandlers, KeepsTheFirstOfTwoCommandsOfOneNameAndRefusesNamesWithSpaces) {
    CommandHandlers commands;
    int first = 0;
    int second = 0;
    commands.RegisterCommandHandler(
        MakeCommand(&first, "Ping", "", {}, std::function<void()>([&first] { ++first; })));
    // Differs from "Ping" only in case, which is enough to clash.
    CommandHandler duplicate =
        MakeCommand(&second, "PING", "", {}, std::function<void()>([&second] { ++second; }));
    // Supplies the part before the dot in the expected "Pinger.PING", so the warning says which of
    // the two was dropped.
    duplicate.Type = "Pinger";
    const LogCapture capture;
    commands.RegisterCommandHandler(std::move(duplicate));
    commands.RegisterCommandHandler(
        MakeCommand(&second, "Two words", "", {}, std::function<void()>([] {})));
    EXPECT_TRUE(capture.Contains(LogLevel::Warning,
                                 "A command handler has already been registered for the command "
                                 "PING. Ignoring Pinger.PING."));
    EXPECT_TRUE(capture.Contains(
        LogLevel::Warning,
        "Invalid command name Two words. Command names cannot contain spaces. Ignoring."));
    // The count shows which handler was kept: `first` goes to 1 and `second` stays 0.
    commands.HandleCommand("ping");
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    ASSERT_EQ(commands.Handlers().size(), 1u);
    EXPECT_EQ(commands.Handlers().front()->CommandName, "Ping");
}

TEST(CommandHandlers, UnregistersByOwnerOrByNameInAnyCase) {
    CommandHandlers commands;
    // The two integers are never read; their addresses serve as the owners' identities.
    int a = 0;
    int b = 0;
    for (const char* name : {"One", "Two"}) {
        commands.RegisterCommandHandler(
            MakeCommand(&a, name, "", {}, std::function<void()>([] {})));
    }
    commands.RegisterCommandHandler(MakeCommand(&b, "Three", "", {}, std::function<void()>([] {})));
    EXPECT_TRUE(commands.UnregisterCommandHandler("THREE"));
    // The first call has already removed the command, so the same name now finds nothing, whatever
    // its case.
    EXPECT_FALSE(commands.UnregisterCommandHandler("Three"));
    // One call removes both commands of this owner; with Three already gone, the registry must
    // then be empty.
    commands.UnregisterCommandHandlers(&a);
    EXPECT_TRUE(commands.Handlers().empty());
}

TEST(CommandHandlers, HooksMayTakeOverOrStopALine) {
    CommandHandlers commands;
    int runs = 0;
    commands.RegisterCommandHandler(
        MakeCommand(&runs, "Run", "", {}, std::function<void()>([&runs] { ++runs; })));
    std::vector<std::string> unknown;

    // Returning true claims the line before it is parsed. Otherwise "run mine" would reach Run
    // with an argument it does not take.
    commands.BeforeCommandParsedHook = [](std::string_view line) { return line == "run mine"; };
    // Returning false stops the command. The first "run" passes as 0 < 1 and raises the count; the
    // second is stopped as 1 < 1 fails.
    commands.BeforeCommandExecutedHook = [&runs](const CommandHandler&, auto) { return runs < 1; };
    // Gets lines that match no command. Returning true marks the line as handled, so "walk" leaves
    // no warning in the log.
    commands.DefaultCommandHandler = [&unknown](std::string_view line, auto) {
        unknown.emplace_back(line);
        return true;
    };
    const LogCapture capture;
    commands.HandleCommand("run mine");
    commands.HandleCommand("run");
    commands.HandleCommand("run");
    commands.HandleCommand("walk");
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(unknown, std::vector<std::string>{"walk"});
    EXPECT_EQ(capture.Count(LogLevel::Warning), 0u);
}

}  // namespace
}  // namespace farmshop
