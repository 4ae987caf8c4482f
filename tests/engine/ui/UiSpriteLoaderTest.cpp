/*
 * Checks how the sprite table in JSON becomes a UiSpriteRegistry, and how sprites are then found
 * in it. ReadUiSprites throws a DataFileError that names the field at fault, whereas LoadUiSprites
 * takes a folder and turns a bad or missing file into one logged error and an empty table. The
 * tests go from accepted input with its defaults, through a list of rejected inputs with their
 * exact messages, to lookup by asset path. The last one loads the real data folder and looks up
 * the sprites its item and art files name.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/GameFolders.h"
#include "engine/core/Log.h"
#include "engine/storage/DataFile.h"
#include "engine/storage/DataFolder.h"
#include "engine/ui/UiSpriteLoader.h"
#include "tests/support/TempFolder.h"

namespace engine {
namespace {

// Parses the text under a fixed file name. That name is the prefix of each expected message
// further down, so the two must change together.
UiSpriteRegistry Read(std::string_view json) {
    const DataFile file = DataFile::Parse(json, "data/sprites.json");
    return ReadUiSprites(file.Reader());
}

TEST(UiSpriteLoader, ReadsLayersWithDefaultsForAbsentMembers) {
    // A sprite can be a bare list of layers, as for coin, star and tri, or an object with "Slice"
    // and "Layers", as for panel.
    const UiSpriteRegistry sprites = Read(R"({"Sprites": {
        "coin": [{"Shape": "Circle", "Color": "#FF8000"},
                 {"Shape": "RoundedRect", "Center": [0.25, 0.75], "Size": 0.5, "Radius": 0.1,
                  "Outline": 0.05, "Rotation": 30, "Color": "#00000080"}],
        "star": [{"Shape": "Star", "Points": 6, "Inner": 0.4}],
        "tri": [{"Shape": "Polygon", "Vertices": [[0, 0], [1, 0], [0.5, 1]]}],
        "panel": {"Slice": 0.25, "Layers": [{"Shape": "RoundedRect", "Radius": 0.2}]}}})");
    // The lookups below dereference the result of Find without a check, so a wrong count ends the
    // test here.
    ASSERT_EQ(sprites.Count(), 4u);
    EXPECT_FLOAT_EQ(sprites.Find("panel")->slice, 0.25f);
    EXPECT_EQ(sprites.Find("panel")->layers.size(), 1u);
    // The list form has no place for a slice, so it reads as zero.
    EXPECT_EQ(sprites.Find("coin")->slice, 0.0f);
    const UiSpriteRecipe& coin = *sprites.Find("coin");
    ASSERT_EQ(coin.layers.size(), 2u);
    EXPECT_EQ(coin.layers[0].shape, UiShape::Circle);
    // The first coin layer gives neither Center nor Size, so it sits in the middle and fills the
    // cell.
    EXPECT_EQ(coin.layers[0].center, glm::vec2(0.5f));
    EXPECT_EQ(coin.layers[0].size, glm::vec2(1.0f));
    // Six digits leave alpha at 1. The pair 80 is 128, hence 128/255 for green.
    EXPECT_EQ(coin.layers[0].color, glm::vec4(1.0f, 128.0f / 255.0f, 0.0f, 1.0f));
    const UiShapeLayer& box = coin.layers[1];
    EXPECT_EQ(box.shape, UiShape::RoundedRect);
    EXPECT_EQ(box.center, glm::vec2(0.25f, 0.75f));
    // A single number for Size applies to both axes.
    EXPECT_EQ(box.size, glm::vec2(0.5f));
    EXPECT_FLOAT_EQ(box.radius, 0.1f);
    EXPECT_FLOAT_EQ(box.outline, 0.05f);
    EXPECT_FLOAT_EQ(box.rotation, 30.0f);
    EXPECT_FLOAT_EQ(box.color.a, 128.0f / 255.0f);
    EXPECT_EQ(sprites.Find("star")->layers[0].points, 6);
    EXPECT_EQ(sprites.Find("tri")->layers[0].vertices.size(), 3u);
    // A layer without a Color is opaque white.
    EXPECT_EQ(sprites.Find("tri")->layers[0].color, glm::vec4(1.0f));
}

// The name becomes part of the test's name, so it must be unique and made of letters, digits and
// underscores. The message is compared in full, not searched for a part.
struct BadCase {
    const char* name;
    const char* json;
    const char* message;
};

class UiSpriteLoaderRejects : public testing::TestWithParam<BadCase> {};

TEST_P(UiSpriteLoaderRejects, WithTheFieldAtFault) {
    // A try block is used instead of EXPECT_THROW because the text of the error is what matters.
    // FAIL reports and returns, so input that is accepted does not slip through as a pass.
    try {
        Read(GetParam().json);
        FAIL() << "accepted";
    } catch (const DataFileError& error) {
        EXPECT_EQ(std::string(error.what()), GetParam().message);
    }
}

// Each row breaks one rule, and the path in its message leads to the exact field, such as
// 'Sprites.a[0].Shape' for the first layer of sprite a. Several rows sit right beside a limit: two
// vertices where three are needed, one star point where two are needed, and a slice of exactly
// 0.5, which is already too large because that bound is exclusive. "#-10000" has the right length,
// so only a check of each character as a hex digit turns it down.
INSTANTIATE_TEST_SUITE_P(
    Cases, UiSpriteLoaderRejects,
    testing::Values(
        BadCase{"UnknownShape", R"({"Sprites": {"a": [{"Shape": "Blob"}]}})",
                "data/sprites.json: field 'Sprites.a[0].Shape': unknown shape 'Blob'; expected "
                "Circle, RoundedRect, Star or Polygon"},
        BadCase{"MissingShape", R"({"Sprites": {"a": [{"Color": "#FFFFFF"}]}})",
                "data/sprites.json: field 'Sprites.a[0].Shape': missing"},
        BadCase{"ShortColour", R"({"Sprites": {"a": [{"Shape": "Circle", "Color": "#FFF"}]}})",
                "data/sprites.json: field 'Sprites.a[0].Color': expected a colour like "
                "\"#RRGGBB\" or \"#RRGGBBAA\", got \"#FFF\""},
        BadCase{"NonHexColour", R"({"Sprites": {"a": [{"Shape": "Circle", "Color": "#GG0000"}]}})",
                "data/sprites.json: field 'Sprites.a[0].Color': expected a colour like "
                "\"#RRGGBB\" or \"#RRGGBBAA\", got \"#GG0000\""},
        BadCase{"SignedHexColour",
                R"({"Sprites": {"a": [{"Shape": "Circle", "Color": "#-10000"}]}})",
                "data/sprites.json: field 'Sprites.a[0].Color': expected a colour like "
                "\"#RRGGBB\" or \"#RRGGBBAA\", got \"#-10000\""},
        BadCase{"PointOfThreeNumbers",
                R"({"Sprites": {"a": [{"Shape": "Circle", "Size": [1, 2, 3]}]}})",
                "data/sprites.json: field 'Sprites.a[0].Size': expected [x, y] or one number"},
        BadCase{"PolygonOfTwoVertices",
                R"({"Sprites": {"a": [{"Shape": "Polygon", "Vertices": [[0, 0], [1, 1]]}]}})",
                "data/sprites.json: field 'Sprites.a[0].Vertices': a polygon needs at least 3 "
                "vertices"},
        BadCase{"StarOfOnePoint", R"({"Sprites": {"a": [{"Shape": "Star", "Points": 1}]}})",
                "data/sprites.json: field 'Sprites.a[0].Points': a star needs at least 2 points"},
        BadCase{"SofterThanHalfTheCell",
                R"({"Sprites": {"a": [{"Shape": "Circle", "Soft": 0.6}]}})",
                "data/sprites.json: field 'Sprites.a[0].Soft': expected a number from 0 to 0.5, "
                "got 0.6"},
        BadCase{"ObjectWithoutLayers", R"({"Sprites": {"a": {"Shape": "Circle"}}})",
                "data/sprites.json: field 'Sprites.a.Layers': missing"},
        BadCase{"NeitherListNorObject", R"({"Sprites": {"a": 5}})",
                "data/sprites.json: field 'Sprites.a': expected a list of layers or an object "
                "with \"Layers\""},
        BadCase{"SliceOfHalfTheCell", R"({"Sprites": {"a": {"Slice": 0.5, "Layers": []}}})",
                "data/sprites.json: field 'Sprites.a.Slice': a slice share must be at least 0 "
                "and below 0.5"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(UiSpriteLoader, ABadOrMissingFileLogsOneErrorAndGivesAnEmptyTable) {
    TempFolder folder;
    LogCapture capture;
    // Nothing has been written to the folder yet, so this is the missing file.
    EXPECT_EQ(LoadUiSprites(folder.Path()).Count(), 0u);
    { std::ofstream(folder.Path() / kUiSpritesFile) << R"({"Sprites": {"a": [{"Shape": 5}]}})"; }
    // The braces around the stream close the file, so its content is on disk before this load. It
    // is valid JSON, but Shape is a number where a name is expected.
    EXPECT_EQ(LoadUiSprites(folder.Path()).Count(), 0u);
    // Two failed loads give two lines, which shows that neither failure is reported twice.
    ASSERT_EQ(capture.Lines().size(), 2u);
    for (const LogLine& line : capture.Lines()) {
        EXPECT_EQ(line.level, LogLevel::Error);
        EXPECT_NE(line.text.find("sprites.json"), std::string::npos) << line.text;
    }
}

// Find tries the id as given and then only the part after its last slash. The shortening applies
// to the id asked for and not to the stored ones, so "icons/items/wheat" reaches "wheat", but
// "corn" does not reach "icons/items/corn".
TEST(UiSpriteRegistry, FindsAnAssetPathByItsLastSegment) {
    UiSpriteRegistry sprites;
    sprites.Add("wheat", {{{.shape = UiShape::Circle}}});
    sprites.Add("icons/items/corn", {{{.shape = UiShape::Star}}});
    EXPECT_EQ(sprites.Find("icons/items/wheat"), sprites.Find("wheat"));
    // Two null results would also compare equal above, so this line proves that the recipe was
    // really found.
    EXPECT_NE(sprites.Find("wheat"), nullptr);
    EXPECT_NE(sprites.Find("icons/items/corn"), nullptr);
    EXPECT_EQ(sprites.Find("corn"), nullptr) << "only the id's own last segment is tried";
    // After the final slash there is an empty segment, which matches no entry.
    EXPECT_EQ(sprites.Find("icons/items/"), nullptr);
    EXPECT_EQ(sprites.Find("milk"), nullptr);
}

// The shipped table has a recipe for every sprite the game's data names.
TEST(UiSpriteLoader, ShippedTableCoversTheGamesSprites) {
    const std::filesystem::path root = ResolveDataRoot(farmshop::GameFolders(), std::nullopt);
    LogCapture capture;
    const UiSpriteRegistry sprites = LoadUiSprites(root);
    // LoadUiSprites does not throw on a bad file, so the log is where a failed load shows up with
    // its reason.
    EXPECT_TRUE(capture.Lines().empty());
    std::vector<std::string> named;
    const DataFile items = DataFile::Open(root, "items.json");
    const DataReader list = items.Reader().Array("Items");
    for (std::size_t i = 0; i < list.Size(); ++i) {
        named.push_back(list.At(i).String("Sprite"));
    }
    const DataFile art = DataFile::Open(root, "art.json");
    // In this file each top-level key holds a sprite id directly, so the keys are walked without
    // knowing their names.
    for (const std::string& key : art.Reader().Keys()) {
        named.push_back(art.Reader().String(key));
    }
    // With no names the loop below would pass without checking anything.
    ASSERT_FALSE(named.empty());
    for (const std::string& id : named) {
        EXPECT_NE(sprites.Find(id), nullptr) << id;
    }
    // These ids are listed by hand, so they are required whether or not the two data files mention
    // them.
    for (const char* id : {"cash", "premium", "xp", "coin", "ring", "circle", "rounded"}) {
        EXPECT_NE(sprites.Find(id), nullptr) << id;
    }
}

}  // namespace
}  // namespace engine
