/*
 * Checks how a JSON file is opened, labelled and refused. Open joins a root folder and a relative
 * name, while Parse takes the text and its label directly, so the tests of bad text need no disk.
 * Failures arrive as DataFileError, and its message is compared. Nested builds the input for the
 * two sides of DataFile::kMaxDepth.
 */
#include "engine/storage/DataFile.h"

#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "tests/support/TempFolder.h"

namespace engine {
namespace {

TEST(DataFile, OpensByNameFromTheRootAndNamesItAsTheRootFolder) {
    TempFolder temp;
    std::filesystem::create_directories(temp / "data" / "maps");
    WriteText(temp / "data" / "maps" / "farm.json", R"({"elements": [{"id": 3}]})");

    // The trailing slash leaves the root path with an empty last component, yet the label must
    // still start with the folder's name.
    DataFile file = DataFile::Open(temp / "data/", "maps/farm.json");
    EXPECT_EQ(file.Label(), "data/maps/farm.json");
    EXPECT_EQ(file.Reader().Array("elements").At(0).Int("id"), 3);
}

TEST(DataFile, MissingFileThrowsNamingItsPath) {
    TempFolder temp;
    try {
        DataFile::Open(temp.Path(), "balance.json");
        FAIL() << "expected an error";
    } catch (const DataFileError& error) {
        std::string message = error.what();
        EXPECT_NE(message.find((temp / "balance.json").string()), std::string::npos) << message;
    }
}

TEST(DataFile, TextThatIsNoJsonThrowsNamingTheLabel) {
    // The first text is broken syntax. The other two are well-formed numbers too large for a
    // double, which must be refused too.
    for (const char* text : {"{\"Cash\": }", "{\"Cash\": 2E2222}", "[-1e999]"}) {
        SCOPED_TRACE(text);
        try {
            DataFile::Parse(text, "data/balance.json");
            FAIL() << "expected an error";
        } catch (const DataFileError& error) {
            EXPECT_TRUE(std::string_view(error.what()).starts_with("data/balance.json: "))
                << error.what();
        }
    }
}

// `levels` arrays, or objects {"k": ...}, inside each other around a number.
std::string Nested(int levels, bool objects) {
    // Nested(2, false) gives [[1]] and Nested(2, true) gives {"k": {"k": 1}}. The text is built in
    // flat loops, so making a deep one needs no recursion.
    std::string text;
    for (int i = 0; i < levels; ++i) {
        text += objects ? R"({"k": )" : "[";
    }
    text += "1";
    for (int i = 0; i < levels; ++i) {
        text += objects ? "}" : "]";
    }
    return text;
}

TEST(DataFile, RefusesNestingDeeperThanTheLimitWhereverItSits) {
    // A hundred thousand levels overflowed the stack when the library copied the value as its
    // object grew, which it does for a member followed by others.
    constexpr int kHostile = 100'000;
    struct Case {
        const char* name;
        std::string text;
    };
    // The last case misses the limit by one: 64 arrays inside one object make 65 levels.
    const Case cases[] = {
        {"whole file", Nested(kHostile, false)},
        {"first member", R"({"a": )" + Nested(kHostile, false) + R"(, "b": 1, "c": 2, "d": 3})"},
        {"objects in an array",
         R"({"list": [1, )" + Nested(kHostile, true) + R"(, 3], "b": 1, "c": 2})"},
        {"last member", R"({"a": 1, "b": )" + Nested(kHostile, true) + "}"},
        {"one level too many", R"({"a": )" + Nested(DataFile::kMaxDepth, false) + "}"},
    };
    for (const Case& c : cases) {
        try {
            // The failure below is recorded without leaving the loop, so one accepted text does
            // not hide the later cases.
            DataFile::Parse(c.text, "data/x.json");
            ADD_FAILURE() << c.name << ": accepted";
        } catch (const DataFileError& error) {
            EXPECT_STREQ(error.what(),
                         "data/x.json: arrays and objects nested deeper than 64 levels")
                << c.name;
        }
    }
}

TEST(DataFile, AcceptsNestingUpToTheLimit) {
    // 63 arrays inside one object make exactly 64 levels. Reading b afterwards shows that the
    // member behind the deep one was kept.
    const DataFile file = DataFile::Parse(
        R"({"a": )" + Nested(DataFile::kMaxDepth - 1, false) + R"(, "b": 2})", "data/x.json");
    EXPECT_EQ(file.Reader().Int("b"), 2);
}

}  // namespace
}  // namespace engine
