#include "services/core/MakeCommand.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <map>
#include <optional>

namespace farmshop {
namespace {

TEST(MakeCommand, ConvertsEachWordToItsParameterTypeOrRefusesTheCall) {
    std::optional<std::string> called;
    const auto record = [&called](auto value) { called = fmt::format("{}", value); };
    std::map<std::string, CommandHandler> byType;
    byType["int"] = MakeCommand(nullptr, "I", "", {"v"}, std::function<void(int)>(record));
    byType["long"] =
        MakeCommand(nullptr, "L", "", {"v"}, std::function<void(std::int64_t)>(record));
    byType["float"] = MakeCommand(nullptr, "F", "", {"v"}, std::function<void(float)>(record));
    byType["bool"] = MakeCommand(nullptr, "B", "", {"v"}, std::function<void(bool)>(record));
    byType["string"] =
        MakeCommand(nullptr, "S", "", {"v"}, std::function<void(std::string)>(record));

    struct Case {
        const char* type;
        std::vector<std::string> words;
        std::optional<std::string> expected;  // nothing: refused without a call
    };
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
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(fmt::format("{} {}", c.type, fmt::join(c.words, " ")));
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
    EXPECT_FALSE(handler.Invoke(std::vector<std::string>{"1", "2", "3", "maybe", "x"}));
}

TEST(MakeCommand, NamesThatDoNotMatchTheArgumentsAreRefusedAtOnce) {
    EXPECT_THROW(MakeCommand(nullptr, "Two", "", {"only"}, std::function<void(int, int)>()),
                 std::invalid_argument);
}

}  // namespace
}  // namespace farmshop
