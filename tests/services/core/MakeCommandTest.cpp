/*
 * Checks how MakeCommand wraps a typed callable into a CommandHandler that takes words. Invoke
 * converts the words to the parameter types and calls the callable only if all of them fit; its
 * bool result tells whether the call was made. The handler also describes its parameters, and a
 * signature that can't work is refused when the handler is made. Most callables here record what
 * they received as text, which the tests compare.
 */
#include "services/core/MakeCommand.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <array>
#include <map>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include <glm/vec3.hpp>

namespace farmshop {
namespace {

TEST(MakeCommand, ConvertsEachWordToItsParameterTypeOrRefusesTheCall) {
    // Optional, because the string case with an empty word must be told apart from no call at all.
    std::optional<std::string> called;
    // One generic lambda fits every signature below. fmt prints a bool as true or false, a uint8_t
    // as a number and a char as the character.
    const auto record = [&called](auto value) { called = fmt::format("{}", value); };
    std::map<std::string, CommandHandler> byType;
    byType["int"] = MakeCommand(nullptr, "I", "", {"v"}, std::function<void(int)>(record));
    byType["long"] =
        MakeCommand(nullptr, "L", "", {"v"}, std::function<void(std::int64_t)>(record));
    byType["float"] = MakeCommand(nullptr, "F", "", {"v"}, std::function<void(float)>(record));
    byType["bool"] = MakeCommand(nullptr, "B", "", {"v"}, std::function<void(bool)>(record));
    byType["string"] =
        MakeCommand(nullptr, "S", "", {"v"}, std::function<void(std::string)>(record));
    byType["uint"] = MakeCommand(nullptr, "U", "", {"v"}, std::function<void(unsigned)>(record));
    byType["ulong"] =
        MakeCommand(nullptr, "UL", "", {"v"}, std::function<void(std::uint64_t)>(record));
    byType["byte"] =
        MakeCommand(nullptr, "By", "", {"v"}, std::function<void(std::uint8_t)>(record));
    byType["char"] = MakeCommand(nullptr, "C", "", {"v"}, std::function<void(char)>(record));

    struct Case {
        const char* type;
        std::vector<std::string> words;
        std::optional<std::string> expected;  // nothing: refused without a call
    };
    // The edges: 2147483648 is one above the largest int and 256 one above the largest byte, while
    // 18446744073709551615 is the largest 64-bit unsigned value and passes. A missing or surplus
    // word refuses the call too.
    const Case cases[] = {
        {"int", {"12"}, "12"},
        {"int", {"-3"}, "-3"},
        {"int", {"1.5"}, std::nullopt},
        {"int", {"12x"}, std::nullopt},
        {"int", {""}, std::nullopt},
        {"int", {"2147483648"}, std::nullopt},
        {"int", {}, std::nullopt},
        {"int", {"1", "2"}, std::nullopt},
        {"long", {"9000000000"}, "9000000000"},
        {"float", {"2.5"}, "2.5"},
        {"float", {"-0.25"}, "-0.25"},
        {"float", {"2.5.1"}, std::nullopt},
        {"bool", {"1"}, "true"},
        {"bool", {"0"}, "false"},
        {"bool", {"TRUE"}, "true"},
        {"bool", {"False"}, "false"},
        {"bool", {"yes"}, std::nullopt},
        {"bool", {"2"}, std::nullopt},
        {"string", {"hello"}, "hello"},
        {"string", {""}, ""},
        {"uint", {"4000000000"}, "4000000000"},
        {"uint", {"-1"}, std::nullopt},
        {"ulong", {"18446744073709551615"}, "18446744073709551615"},
        {"byte", {"255"}, "255"},
        {"byte", {"256"}, std::nullopt},
        {"char", {"x"}, "x"},
        {"char", {"xy"}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(fmt::format("{} {}", c.type, fmt::join(c.words, " ")));
        // Without this a refused call would show the value of the case before.
        called.reset();
        EXPECT_EQ(byType.at(c.type).Invoke(c.words), c.expected.has_value());
        EXPECT_EQ(called, c.expected);
    }
}

TEST(MakeCommand, DescribesItsParametersFromTheCallable) {
    int owner = 0;
    const CommandHandler handler =
        MakeCommand(&owner, "Give", "Gives things", {"count", "total", "scale", "loud", "what"},
                    std::function<void(int, std::int64_t, float, bool, std::string)>(
                        [](int, std::int64_t, float, bool, const std::string&) {}));
    EXPECT_EQ(handler.CommandName, "Give");
    EXPECT_EQ(handler.MethodOrPropertyName, "Give");
    EXPECT_EQ(handler.Description, "Gives things");
    EXPECT_EQ(handler.Owner, &owner);
    std::vector<std::pair<std::string, std::string>> parameters;
    for (const ParamInfo& parameter : handler.Parameters) {
        parameters.emplace_back(parameter.Name, parameter.Type);
    }
    EXPECT_EQ(parameters, (std::vector<std::pair<std::string, std::string>>{{"count", "int"},
                                                                            {"total", "long"},
                                                                            {"scale", "float"},
                                                                            {"loud", "bool"},
                                                                            {"what", "string"}}));
    EXPECT_TRUE(handler.Invoke(std::vector<std::string>{"1", "2", "3", "true", "x"}));
    // The first three words convert, but the bad fourth refuses the call as a whole.
    EXPECT_FALSE(handler.Invoke(std::vector<std::string>{"1", "2", "3", "maybe", "x"}));
}

enum class Weather { Sun, Rain };

}  // namespace

// The unnamed namespace is closed around this, since a specialization must stand in a namespace
// that encloses its template. It also has to come before the first MakeCommand that uses Weather.
template <>
struct CommandEnum<Weather> {
    static constexpr std::string_view TypeName = "Weather";
    // Words are matched against these names with case respected: Rain is taken, rain refused.
    static constexpr std::array<std::pair<std::string_view, Weather>, 2> Names{
        {{"Sun", Weather::Sun}, {"Rain", Weather::Rain}}};
};

namespace {

TEST(MakeCommand, TakesDefaultsEnumsVectorsAndTheRestOfTheLine) {
    std::string called;
    // A name in braces with a text has that text as its default; a std::vector parameter takes the
    // words left over, possibly none.
    const CommandHandler handler = MakeCommand(
        nullptr, "Forecast", "", {"weather", {"at", "1,2,3"}, "notes"},
        std::function<void(Weather, glm::vec3, std::vector<std::string>)>(
            [&called](Weather weather, glm::vec3 at, const std::vector<std::string>& notes) {
                called = fmt::format("{} {} {} {} {}", weather == Weather::Rain ? "rain" : "sun",
                                     at.x, at.y, at.z, fmt::join(notes, "|"));
            }));
    struct Case {
        std::vector<std::string> words;
        std::optional<std::string> expected;
    };
    // One number fills all three components, so 5 becomes 5 5 5; two are refused, and blanks
    // around the commas are accepted. The first two texts end in a blank because notes is empty.
    const Case cases[] = {
        {{"Rain"}, "rain 1 2 3 "},
        {{"Sun", "5"}, "sun 5 5 5 "},
        {{"Sun", "0, 1 ,2", "a", "b"}, "sun 0 1 2 a|b"},
        {{"rain"}, std::nullopt},
        {{"Sun", "1,2"}, std::nullopt},
        {{}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(fmt::format("{}", fmt::join(c.words, " ")));
        called.clear();
        EXPECT_EQ(handler.Invoke(c.words), c.expected.has_value());
        EXPECT_EQ(called, c.expected.value_or(""));
    }
    std::vector<std::string> shown;
    for (const ParamInfo& parameter : handler.Parameters) {
        shown.push_back(fmt::format("{} {} {} {} {}", parameter.Type, parameter.Name,
                                    parameter.IsOptional, parameter.DefaultValue,
                                    parameter.IsParamArray));
    }
    // Two blanks in a row enclose an empty default. notes is not marked optional, though the call
    // may leave it out.
    EXPECT_EQ(shown, (std::vector<std::string>{"Weather weather false  false",
                                               "Vector3 at true 1,2,3 false",
                                               "string[] notes false  true"}));
}

TEST(MakeCommand, ABadSignatureIsRefusedAtOnce) {
    // The callables are empty, so the throw has to come from MakeCommand's own checks, here on one
    // name for two parameters.
    EXPECT_THROW(MakeCommand(nullptr, "Two", "", {"only"}, std::function<void(int, int)>()),
                 std::invalid_argument);
    // A default is converted at once, and many is not an int.
    EXPECT_THROW(MakeCommand(nullptr, "Default", "", {{"n", "many"}}, std::function<void(int)>()),
                 std::invalid_argument);
    // A parameter without a default can't follow one that has a default, as words fill the
    // parameters from the left.
    EXPECT_THROW(
        MakeCommand(nullptr, "Order", "", {{"a", "1"}, "b"}, std::function<void(int, int)>()),
        std::invalid_argument);
    // A std::vector takes all remaining words and would leave nothing for b, so it must come last.
    EXPECT_THROW(MakeCommand(nullptr, "Rest", "", {"rest", "b"},
                             std::function<void(std::vector<int>, int)>()),
                 std::invalid_argument);
}

}  // namespace
}  // namespace farmshop
