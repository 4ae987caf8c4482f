/*
 * Reads typed values out of one JSON text and checks both the results and the exact wording of the
 * errors. A DataFile owns the parsed text and hands out a DataReader for its root; Array, At,
 * Object and Child lead to readers further in, which carry the path they were reached by into any
 * error. ErrorOf turns a failing read into its message, so the error cases can be kept in a table.
 * The last test looks at text that does not parse at all.
 */
#include "engine/storage/DataReader.h"

#include <functional>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "engine/storage/DataFile.h"

namespace engine {
namespace {

// The expected messages below quote these values, so a change here has to be carried into them.
// The order counts as well: Keys must begin with StartingCash and end with Nothing.
const char* const Balance = R"({
    "StartingCash": 50,
    "WalkSpeed": 2.5,
    "Tutorial": true,
    "Title": "Farm",
    "LevelUpXPRequiered": [10, 20, 30, -5],
    "shops": [{"price": 1}, {"price": 2.5}, {"price": "cheap"}],
    "Huge": 3000000000,
    "Nothing": null
})";

// Parses Balance afresh, runs the read on its root and returns the message. A read that does not
// throw gives "no error", which then shows up as a plain mismatch with the expected text.
std::string ErrorOf(const std::function<void(const DataReader&)>& read) {
    DataFile file = DataFile::Parse(Balance, "data/balance.json");
    try {
        read(file.Reader());
    } catch (const DataFileError& error) {
        return error.what();
    }
    return "no error";
}

TEST(DataReader, ReadsRequiredAndOptionalFields) {
    DataFile file = DataFile::Parse(Balance, "data/balance.json");
    DataReader r = file.Reader();
    EXPECT_EQ(r.Int("StartingCash"), 50);
    EXPECT_EQ(r.Float("WalkSpeed"), 2.5f);
    // A whole number can be read as a float, but not the other way round: Int on WalkSpeed, 2.5,
    // is among the errors below.
    EXPECT_EQ(r.Float("StartingCash"), 50.0f);
    EXPECT_TRUE(r.Bool("Tutorial"));
    EXPECT_EQ(r.String("Title"), "Farm");
    // 3000000000 is above 2147483647, the largest 32-bit integer, so it needs the 64-bit reads.
    EXPECT_EQ(r.Int64("Huge"), 3000000000);
    EXPECT_EQ(r.UInt64("Huge"), 3000000000u);
    EXPECT_EQ(r.Array("LevelUpXPRequiered").Size(), 4u);
    EXPECT_EQ(r.Array("LevelUpXPRequiered").At(2).AsInt(), 30);
    EXPECT_EQ(r.Array("shops").At(1).Float("price"), 2.5f);
    // The fallback stands in for an absent field and gives way to a present one, as StartingCash
    // shows with 50 instead of 7. A field that is present but null is an error even with a
    // fallback.
    EXPECT_EQ(r.Int("Absent", 7), 7);
    EXPECT_EQ(r.String("Absent", "none"), "none");
    EXPECT_EQ(r.Int("StartingCash", 7), 50);
    EXPECT_EQ(r.Keys().front(), "StartingCash");
    EXPECT_EQ(r.Keys().back(), "Nothing");
}

TEST(DataReader, RangedReadsIncludeTheirBoundsButAnOpenLowerOne) {
    DataFile file = DataFile::Parse(Balance, "data/balance.json");
    DataReader r = file.Reader();
    // A range of a single value passes only if both bounds belong to it. FloatAbove leaves out its
    // lower bound, so it gets 2.0 here; with 2.5 the same read fails, as an error case below
    // shows.
    EXPECT_EQ(r.IntIn("StartingCash", 50, 50), 50);
    EXPECT_EQ(r.FloatIn("WalkSpeed", 2.5f, 2.5f), 2.5f);
    EXPECT_EQ(r.FloatAbove("WalkSpeed", 2.0f, 2.5f), 2.5f);
    EXPECT_EQ(r.Array("LevelUpXPRequiered").At(3).AsIntIn(-5, 0), -5);
}

struct ErrorCase {
    const char* name;
    std::function<void(const DataReader&)> read;
    std::string expected;
};

TEST(DataReader, ErrorsNameTheFileTheFieldAndWhatWasFound) {
    // When two complaints are possible, the kind comes before the range: IntIn on the text Title
    // reports no range. Child("Title").Int("x") blames Title, which is no object, and not the x
    // looked up in it.
    const ErrorCase cases[] = {
        {"loader's own check",
         [](const DataReader& r) {
             DataReader xp = r.Array("LevelUpXPRequiered");
             for (std::size_t i = 0; i < xp.Size(); ++i) {
                 // A loader can add a rule of its own and report it through the element's reader.
                 // 10, 20 and 30 pass, and -5 at index 3 fails, which puts [3] into the message.
                 if (int value = xp.At(i).AsInt(); value <= 0) {
                     xp.At(i).Fail(fmt::format("expected a positive integer, got {}", value));
                 }
             }
         },
         "data/balance.json: field 'LevelUpXPRequiered[3]': expected a positive integer, got -5"},
        {"missing field", [](const DataReader& r) { r.Int("Cash"); },
         "data/balance.json: field 'Cash': missing"},
        {"text for a number", [](const DataReader& r) { r.Array("shops").At(2).Float("price"); },
         "data/balance.json: field 'shops[2].price': expected a number, got \"cheap\""},
        {"fraction for an integer", [](const DataReader& r) { r.Int("WalkSpeed"); },
         "data/balance.json: field 'WalkSpeed': expected a 32-bit integer, got 2.5"},
        {"integer below its range", [](const DataReader& r) { r.IntIn("StartingCash", 51, 60); },
         "data/balance.json: field 'StartingCash': expected an integer from 51 to 60, got 50"},
        {"integer above its range",
         [](const DataReader& r) { r.Array("LevelUpXPRequiered").At(2).AsIntIn(1, 29); },
         "data/balance.json: field 'LevelUpXPRequiered[2]': expected an integer from 1 to 29, got "
         "30"},
        {"number out of range", [](const DataReader& r) { r.FloatIn("WalkSpeed", 0.0f, 2.0f); },
         "data/balance.json: field 'WalkSpeed': expected a number from 0 to 2, got 2.5"},
        {"number at an open bound",
         [](const DataReader& r) { r.FloatAbove("WalkSpeed", 2.5f, 9.0f); },
         "data/balance.json: field 'WalkSpeed': expected a number above 2.5 and at most 9, got "
         "2.5"},
        {"range of a wrong kind", [](const DataReader& r) { r.IntIn("Title", 0, 1); },
         "data/balance.json: field 'Title': expected a 32-bit integer, got \"Farm\""},
        {"integer too large", [](const DataReader& r) { r.Int("Huge"); },
         "data/balance.json: field 'Huge': expected a 32-bit integer, got 3000000000"},
        {"negative for unsigned",
         [](const DataReader& r) { r.Array("LevelUpXPRequiered").At(3).AsUInt64(); },
         "data/balance.json: field 'LevelUpXPRequiered[3]': expected a non-negative integer, got "
         "-5"},
        {"null", [](const DataReader& r) { r.String("Nothing", "fallback"); },
         "data/balance.json: field 'Nothing': expected a string, got null"},
        {"index past the end", [](const DataReader& r) { r.Array("shops").At(3); },
         "data/balance.json: field 'shops[3]': missing (the array has 3 elements)"},
        {"array for an object", [](const DataReader& r) { r.Object("shops"); },
         "data/balance.json: field 'shops': expected an object, got an array"},
        {"member of a non-object", [](const DataReader& r) { r.Child("Title").Int("x"); },
         "data/balance.json: field 'Title': expected an object, got \"Farm\""},
    };
    for (const ErrorCase& c : cases) {
        EXPECT_EQ(ErrorOf(c.read), c.expected) << c.name;
    }
}

TEST(DataReader, RootOfTheWrongKindHasNoFieldInTheMessage) {
    DataFile file = DataFile::Parse("[1, 2]", "data/items.json");
    // The inner handler checks the text and throws again, so that EXPECT_THROW still sees the
    // exception and fails when there was none.
    EXPECT_THROW(
        {
            try {
                file.Reader().Int("x");
            } catch (const DataFileError& error) {
                EXPECT_STREQ(error.what(), "data/items.json: expected an object, got an array");
                throw;
            }
        },
        DataFileError);
}

TEST(DataFile, BadJsonNamesTheFileLineAndColumn) {
    struct Case {
        const char* text;
        std::string start;
    };
    // Lines and columns count from 1. In the first text the third line has two spaces, "b", a
    // colon and a space, which puts the brace in column 8. The last text is taken for the word
    // true: t and r fit, and the a in column 6 does not.
    const Case cases[] = {
        {"{\n  \"a\": 1,\n  \"b\": }", "data/x.json: parse error at line 3, column 8:"},
        {"", "data/x.json: parse error at line 1, column 1:"},
        {"{\"a\": \"\xFF\"}", "data/x.json: parse error at line 1, column 8:"},
        {"{} trailing", "data/x.json: parse error at line 1, column 6:"},
    };
    for (const Case& c : cases) {
        try {
            DataFile::Parse(c.text, "data/x.json");
            ADD_FAILURE() << "no error for " << c.text;
        } catch (const DataFileError& error) {
            // Just the start is compared, which leaves the parser's own explanation after the
            // position open.
            EXPECT_EQ(std::string(error.what()).substr(0, c.start.size()), c.start) << error.what();
        }
    }
}

}  // namespace
}  // namespace engine
