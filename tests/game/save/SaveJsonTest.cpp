/*
 * Checks the conversion between SaveMap and JSON in both directions: exact text on writing, exact
 * types and values on reading, and SaveFormatError for what one side cannot represent. Dumped and
 * Parsed wrap the two conversions with the JSON library's own text step, so a round trip is one
 * call inside the other.
 */
#include "game/save/SaveJson.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <random>

#include "game/save/DataSerializer.h"
#include "game/save/SaveError.h"

namespace farmshop {
namespace {

using Json = nlohmann::ordered_json;

std::string Dumped(const SaveMap& map) {
    return SaveMapToJson(map).dump();
}
// The rejection tests pass well-formed JSON, so their SaveFormatError comes from the conversion
// and not from the parser.
SaveMap Parsed(std::string_view text) {
    return SaveMapFromJson(Json::parse(text));
}

TEST(SaveJson, WritesEveryKindAndKeepsTheStoredOrder) {
    SaveMap record{{"z", 1},
                   {"a", true},
                   {"m", nullptr},
                   {"text", "corn"},
                   {"list", SaveList{1.5f, "x", SaveMap{}}},
                   {"map", SaveMap{{"b", 2}, {"a", 3}}}};
    const char* json =
        R"({"z":1,"a":true,"m":null,"text":"corn","list":[1.5,"x",{}],"map":{"b":2,"a":3}})";
    EXPECT_EQ(Dumped(record), json);
    EXPECT_EQ(Parsed(json), record);
}

TEST(SaveJson, WritesFloatsWithAFractionOrExponentInShortestForm) {
    struct Case {
        float value;
        const char* text;
    };
    // Whole numbers keep their ".0" because a number without fraction or exponent reads back as an
    // integer.
    for (const Case& c : {Case{1.0f, "1.0"}, Case{0.1f, "0.1"}, Case{-0.0f, "-0.0"},
                          Case{16777216.0f, "16777216.0"}, Case{1e20f, "1e+20"},
                          Case{std::numeric_limits<float>::max(), "3.4028235e+38"},
                          Case{std::numeric_limits<float>::denorm_min(), "1e-45"}}) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Dumped({{"f", c.value}}), std::string(R"({"f":)") + c.text + "}");
    }
}

// Returns bits because comparing floats would treat -0.0 and 0.0 as equal.
std::uint32_t BitsAfterJsonTrip(float value) {
    SaveMap back = Parsed(Dumped({{"f", value}}));
    return std::bit_cast<std::uint32_t>(*back.Find("f")->As<float>());
}

TEST(SaveJson, FloatsSurviveTheTripThroughJsonTextBitForBit) {
    // The shortest text of the first two, read as a double and rounded, lands on a neighbour;
    // that of the largest floats reads back as a double beyond them.
    for (std::uint32_t bits : {0x15AE43FDu, 0x95AE43FDu, 0x7F7FFFFFu, 0xFF7FFFFFu}) {
        EXPECT_EQ(BitsAfterJsonTrip(std::bit_cast<float>(bits)), bits);
    }
    // The fixed seed makes every run test the same 20000 patterns.
    std::mt19937 random(20250307);
    for (int i = 0; i < 20000; ++i) {
        auto bits = static_cast<std::uint32_t>(random());
        // NaN and infinity are skipped, as SaveMapToJson throws on them.
        if (std::isfinite(std::bit_cast<float>(bits))) {
            ASSERT_EQ(BitsAfterJsonTrip(std::bit_cast<float>(bits)), bits);
        }
    }
}

TEST(SaveJson, ReadsIntegersAsInt32AndOtherNumbersAsSingle) {
    EXPECT_EQ(Parsed(R"({"a":2147483647,"b":-2147483648,"c":2.0,"d":1e3})"),
              (SaveMap{{"a", 2147483647},
                       {"b", std::numeric_limits<std::int32_t>::min()},
                       {"c", 2.0f},
                       {"d", 1000.0f}}));
}

TEST(SaveJson, RejectsWhatASaveCannotHold) {
    // The integers lie just past each int32 end, or at the uint64 maximum. 3.4028236e38 rounds to
    // infinity as a float, while 3.4028235e38 would still round to the largest one. The last three
    // have no object at the root.
    for (const char* json :
         {R"({"a":2147483648})", R"({"a":-2147483649})", R"({"a":18446744073709551615})",
          R"({"a":3.4028236e38})", R"({"a":-1e300})", "[]", "5", "null"}) {
        SCOPED_TRACE(json);
        EXPECT_THROW(Parsed(json), SaveFormatError);
    }
}

TEST(SaveJson, RejectsNestingThatNoSaveCanHold) {
    // The lists alone use up kMaxDepth and the root map adds one more level.
    std::string deep = std::string(DataSerializer::kMaxDepth, '[');
    deep = R"({"a":)" + deep + std::string(DataSerializer::kMaxDepth, ']') + "}";
    EXPECT_THROW(Parsed(deep), SaveFormatError);
}

TEST(SaveJson, RefusesFloatsThatJsonCannotShow) {
    for (float value :
         {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
        // The JSON library would write these as null, losing the value silently.
        EXPECT_THROW(SaveMapToJson({{"f", value}}), SaveFormatError);
    }
}

}  // namespace
}  // namespace farmshop
