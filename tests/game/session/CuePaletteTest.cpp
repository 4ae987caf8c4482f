/*
 * Parses small JSON texts into the standard and colour-blind-safe cue palettes and checks both the
 * colours and the error messages. Each text is built around a shared fragment of three cues, so a
 * case spells out only the Warning entry it is about.
 */
#include "game/session/CuePalette.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/storage/DataFile.h"
#include "engine/storage/DataFileError.h"

namespace farmshop {
namespace {

CuePalettes Parse(const std::string& text) {
    // The path given here reads no file; it is the name that error messages start with.
    const engine::DataFile file = engine::DataFile::Parse(text, "data/palettes.json");
    return CuePalettes::Read(file.Reader());
}

// Leaves out Warning on purpose, so that a palette made of this alone is incomplete.
const std::string kCues = R"("Progress": "#0072B2", "Ready": "#0072B2", "Pending": "#E69F00")";

TEST(CuePalettes, ReadsEachPalettesCuesAsColours) {
    const CuePalettes palettes = Parse(R"({"Standard": {)" + kCues + R"(, "Warning": "#FF000080"},
                                           "ColourBlindSafe": {)" +
                                       kCues + R"(, "Warning": "#E69F00"}})");
    // The last two of eight hex digits are alpha, 0x80 or 128 of 255; six digits give an alpha of
    // 1.
    EXPECT_EQ(palettes.standard.Colour(Cue::Warning), glm::vec4(1.0f, 0.0f, 0.0f, 128 / 255.0f));
    EXPECT_EQ(palettes.colourBlindSafe.Colour(Cue::Pending, 0.5f),
              glm::vec4(0xE6 / 255.0f, 0x9F / 255.0f, 0.0f, 0.5f));
    EXPECT_EQ(palettes.colourBlindSafe.Colour(Cue::Progress),
              glm::vec4(0.0f, 0x72 / 255.0f, 0xB2 / 255.0f, 1.0f));
}

TEST(CuePalettes, ADamagedPaletteNamesTheFieldAtFault) {
    struct Case {
        std::string json;
        std::string message;
    };
    // In turn: a missing cue, a value that isn't a colour, and a missing palette. In the first
    // case both palettes are incomplete, and the error names the standard one.
    const Case cases[] = {
        {R"({"Standard": {)" + kCues + R"(}, "ColourBlindSafe": {}})",
         "data/palettes.json: field 'Standard.Warning'"},
        {R"({"Standard": {)" + kCues + R"(, "Warning": "red"}})",
         "data/palettes.json: field 'Standard.Warning': expected a colour"},
        {R"({"Standard": {)" + kCues + R"(, "Warning": "#E69F00"}})",
         "data/palettes.json: field 'ColourBlindSafe'"},
    };
    for (const Case& c : cases) {
        try {
            Parse(c.json);
            ADD_FAILURE() << c.json << " loaded";
        } catch (const engine::DataFileError& error) {
            // Only the start of the message is compared, so the wording after it may vary.
            EXPECT_TRUE(std::string(error.what()).starts_with(c.message))
                << c.json << ": " << error.what();
        }
    }
}

}  // namespace
}  // namespace farmshop
