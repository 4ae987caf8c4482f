/*
 * Checks the two steps that turn a variant's text into data to play. ParseVariant reads the text
 * as a data folder or as a name with overrides per file, and throws std::invalid_argument when it
 * is malformed. PrepareVariantData then copies the base data and applies the overrides, and throws
 * std::runtime_error when they do not fit that data. The two exception types tell a badly written
 * variant from one that names something the data lacks.
 */
#include "tools/lab/LabVariant.h"

#include <gtest/gtest.h>

#include <fstream>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "tests/support/TempFolder.h"

namespace farmshop::lab {
namespace {

namespace fs = std::filesystem;

TEST(LabVariant, OverridesAreReadPerFileWithJsonValues) {
    // Colons separate the name, the files and their lists, and commas separate overrides. Commas
    // inside an array or a quoted string do not split, as [1,2] and "Big, Barn" show.
    const Variant variant = ParseVariant(
        "slow_late:balance.json:/LevelUpXPRequiered/8=2500,/StartingCash=30.5,/List=[1,2]"
        ":shops.json:/0/name=\"Big, Barn\",/0/open=true");
    EXPECT_EQ(variant.name, "slow_late");
    EXPECT_FALSE(variant.dataFolder);
    ASSERT_EQ(variant.overrides.size(), 2u);
    const FileOverrides& balance = variant.overrides[0];
    EXPECT_EQ(balance.file, "balance.json");
    ASSERT_EQ(balance.values.size(), 3u);
    EXPECT_EQ(balance.values[0].pointer.to_string(), "/LevelUpXPRequiered/8");
    EXPECT_EQ(balance.values[0].value, 2500);
    EXPECT_EQ(balance.values[1].value, 30.5);
    EXPECT_EQ(balance.values[2].value, nlohmann::ordered_json::array({1, 2}));
    const FileOverrides& shops = variant.overrides[1];
    EXPECT_EQ(shops.file, "shops.json");
    ASSERT_EQ(shops.values.size(), 2u);
    EXPECT_EQ(shops.values[0].value, "Big, Barn");
    EXPECT_EQ(shops.values[1].value, true);
}

TEST(LabVariant, ADataFolderIsNamedAfterItself) {
    const engine::TempFolder folder;
    fs::create_directories(folder / "before_tuning");
    // With a trailing slash the path's last component is empty, so the name has to come from the
    // folder before it.
    const Variant variant = ParseVariant((folder / "before_tuning").string() + "/");
    EXPECT_EQ(variant.name, "before_tuning");
    // Appending an empty part adds the trailing slash, because paths with and without one compare
    // as different.
    EXPECT_EQ(variant.dataFolder, folder / "before_tuning" / "");
    EXPECT_TRUE(variant.overrides.empty());
}

TEST(LabVariant, BadTextIsRefusedWithWhatIsWrong) {
    struct Case {
        std::string text;
        std::string message;
    };
    // A word without a colon is taken for a folder, so "late" fails as a missing one. An empty
    // JSON pointer means the whole document, which is why "=1" is refused. In the last case the
    // open bracket holds the comma, so "[1," is reported whole.
    const std::vector<Case> cases = {
        {"/no/such/folder", "no such data folder"},
        {":balance.json:/a=1", "the name must be"},
        {"a b:balance.json:/a=1", "the name must be"},
        {"late", "no such data folder"},
        {"late:balance.json", "each file needs its list of overrides"},
        {"late:balance.json:", "no overrides for balance.json"},
        {"late:balance.txt:/a=1", "'balance.txt' is not a .json file"},
        {"late:../balance.json:/a=1", "'../balance.json' is not a .json file"},
        {"late:balance.json:/a", "'/a' has no '=value'"},
        {"late:balance.json:a=1", "'a' is not a JSON pointer"},
        {"late:balance.json:=1", "'=1' would replace the whole file"},
        {"late:balance.json:/a=Bakery", "'Bakery' is not a JSON value (quote strings"},
        {"late:balance.json:/a=", "'' is not a JSON value"},
        {"late:balance.json:/a=1,/b=[1,", "'[1,' is not a JSON value"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            ParseVariant(c.text);
            ADD_FAILURE() << "accepted";
        } catch (const std::invalid_argument& error) {
            const std::string message = error.what();
            EXPECT_NE(message.find(c.message), std::string::npos) << message;
            // Every refusal must also show the expected form, whatever was wrong.
            EXPECT_NE(message.find("expected name:file.json:/json/pointer=value"),
                      std::string::npos)
                << message;
        }
    }
}

class PreparedVariant : public testing::Test {
protected:
    PreparedVariant() {
        fs::create_directories(base / "maps");
        // The keys are deliberately out of alphabetical order, so a copy that sorted them would
        // fail the comparison of the dumped text.
        engine::WriteText(
            base / "balance.json",
            R"({"StartingCash": 30, "LevelUpXPRequiered": [25, 60], "Z": 1, "A": 2})");
        engine::WriteText(base / "maps" / "farm.json", "{}");
    }

    // ordered_json keeps the keys as they stand in the file; plain nlohmann::json would sort them.
    static nlohmann::ordered_json Read(const fs::path& file) {
        std::ifstream in(file);
        return nlohmann::ordered_json::parse(in);
    }

    // Members are initialised in the order they are declared, so the folder must come before the
    // two paths built from it.
    const engine::TempFolder folder;
    const fs::path base = folder / "data";
    // Neither this folder nor its parents exist yet; PrepareVariantData has to create them.
    const fs::path made = folder / "lab" / "data" / "late";
};

TEST_F(PreparedVariant, CopyOfTheBaseDataGetsTheOverridesAndKeepsTheRest) {
    const fs::path played = PrepareVariantData(
        ParseVariant("late:balance.json:/LevelUpXPRequiered/1=90,/A=\"x\""), base, made);
    EXPECT_EQ(played, made);
    const nlohmann::ordered_json balance = Read(made / "balance.json");
    // Index 1 is the second entry, so 60 becomes 90 and 25 stays. An override may also change the
    // kind of a value: A goes from a number to a string.
    EXPECT_EQ(balance.dump(), R"({"StartingCash":30,"LevelUpXPRequiered":[25,90],"Z":1,"A":"x"})");
    EXPECT_TRUE(fs::exists(made / "maps" / "farm.json"));
    // The base must stay untouched, as other variants start from it.
    EXPECT_EQ(Read(base / "balance.json")["A"], 2);
}

TEST_F(PreparedVariant, APointerWithoutAValueIsRefusedByName) {
    // In turn: a misspelt key, an index one past the two entries, an index that is not a number,
    // and a step into a plain number. Overrides only replace values that exist, so a typo is
    // reported instead of adding a key.
    for (const std::string pointer : {"/StartingCsh", "/LevelUpXPRequiered/2",
                                      "/LevelUpXPRequiered/x", "/StartingCash/deeper"}) {
        SCOPED_TRACE(pointer);
        try {
            PrepareVariantData(ParseVariant("late:balance.json:" + pointer + "=1"), base, made);
            ADD_FAILURE() << "accepted";
        } catch (const std::runtime_error& error) {
            EXPECT_EQ(std::string(error.what()),
                      "variant 'late': balance.json has no value at " + pointer + " to override");
        }
    }
}

TEST_F(PreparedVariant, AMissingFileIsRefused) {
    // The text itself is well formed, but the base has no shops.json. ParseVariant's
    // std::invalid_argument is not a std::runtime_error, so a parsing failure could not pass this
    // check.
    EXPECT_THROW(PrepareVariantData(ParseVariant("late:shops.json:/a=1"), base, made),
                 std::runtime_error);
}

}  // namespace
}  // namespace farmshop::lab
