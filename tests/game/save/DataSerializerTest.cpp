/*
 * Pins down the binary save format and its Base64 text form. Stored saves are checked in both
 * directions against bytes written out by hand, so a change to the format fails here even if
 * writer and reader still agree with each other. Further tests cover length encoding, nesting
 * depth and damaged input, where the exact message matters. Bytes that cannot be parsed raise
 * SaveFormatError, while well-formed data of the wrong kind raises SaveTypeError.
 */
#include "game/save/DataSerializer.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "game/save/Base64.h"
#include "game/save/SaveError.h"

namespace farmshop {
namespace {

std::vector<std::uint8_t> Hex(std::string_view hex) {
    std::vector<std::uint8_t> bytes;
    std::istringstream in{std::string(hex)};
    // Read as unsigned, because extracting into a uint8_t would take a single character instead of
    // a hex number.
    unsigned byte = 0;
    // Stops at the end or at the first token that is not hex, so a typo in a literal shortens the
    // result without an error.
    while (in >> std::hex >> byte) {
        bytes.push_back(static_cast<std::uint8_t>(byte));
    }
    return bytes;
}

std::vector<std::uint8_t> Ascii(std::string_view text) {
    return {text.begin(), text.end()};
}

std::vector<std::uint8_t> Concat(std::initializer_list<std::vector<std::uint8_t>> parts) {
    std::vector<std::uint8_t> bytes;
    for (const auto& part : parts) {
        bytes.insert(bytes.end(), part.begin(), part.end());
    }
    return bytes;
}

// One entry serves both directions: the record must produce the bytes, and the bytes must produce
// the record.
struct StoredSave {
    const char* name;
    SaveMap record;
    std::vector<std::uint8_t> bytes;
    const char* text;  // null where only the bytes are known
};

// GoogleTest finds this by argument lookup and prints the name in failures instead of dumping the
// record and bytes.
void PrintTo(const StoredSave& save, std::ostream* out) {
    *out << save.name;
}

class DataSerializerStoredSaves : public testing::TestWithParam<StoredSave> {};

TEST_P(DataSerializerStoredSaves, WritesTheStoredBytes) {
    const StoredSave& save = GetParam();
    EXPECT_EQ(DataSerializer::SerializeBytes(save.record), save.bytes);
    if (save.text != nullptr) {
        EXPECT_EQ(DataSerializer::Serialize(save.record), save.text);
    }
}

TEST_P(DataSerializerStoredSaves, ReadsTheStoredBytesBack) {
    const StoredSave& save = GetParam();
    EXPECT_EQ(DataSerializer::DeserializeBytes(save.bytes), save.record);
    // The text is made from the bytes here, so entries without a stored text are read through the
    // Base64 path as well.
    EXPECT_EQ(DataSerializer::Deserialize(Base64Encode(save.bytes)), save.record);
}

// TextsReferredBack shows the text table: 24 01 61 and 24 01 62 write a and b in full as entries 0
// and 1, and then 23 01 and 23 00 refer back to them. Keys and values share the table, and nested
// maps continue it instead of starting anew. Integers are big-endian but floats little-endian:
// 1.5f is 3FC00000 and is stored as 00 00 C0 3F. GoogleTest builds test names from the entry
// names, so these must be unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    , DataSerializerStoredSaves,
    testing::Values(StoredSave{"EmptyMap", {}, Hex("7B 00"), "ewA="},
                    StoredSave{"OneInteger",
                               {{"Cash", 5}},
                               Hex("7B 01 24 04 43 61 73 68 69 00 00 00 05"),
                               "ewEkBENhc2hpAAAABQ=="},
                    StoredSave{"TextsReferredBack",
                               {{"a", "b"}, {"b", "a"}},
                               Hex("7B 02 24 01 61 24 01 62 23 01 23 00"),
                               "ewIkAWEkAWIjASMA"},
                    StoredSave{"FloatLittleEndian",
                               {{"f", 1.5f}},
                               Hex("7B 01 24 01 66 66 00 00 C0 3F"),
                               nullptr},
                    StoredSave{"IntegersBigEndian",
                               {{"a", 1}, {"b", -1}},
                               Hex("7B 02 24 01 61 69 00 00 00 01 24 01 62 69 FF FF FF FF"),
                               nullptr},
                    StoredSave{"TextCountedInUtf8Bytes",
                               {{"e", "\xC3\xA9"}},
                               Hex("7B 01 24 01 65 24 02 C3 A9"),
                               nullptr},
                    StoredSave{"NullAndBooleans",
                               {{"n", nullptr}, {"t", true}, {"f", false}},
                               Hex("7B 03 24 01 6E 6E 24 01 74 31 24 01 66 30"),
                               nullptr},
                    StoredSave{"EmptyText", {{"", ""}}, Hex("7B 01 24 00 23 00"), nullptr},
                    StoredSave{"KeyReusedAsValueInNestedMap",
                               {{"Id", SaveList{SaveMap{{"x", "Id"}}, "x"}}},
                               Hex("7B 01 24 02 49 64 5B 02 7B 01 24 01 78 23 00 23 01"),
                               nullptr}),
    [](const auto& test) { return test.param.name; });

TEST(DataSerializer, EncodesLengthsInFewestBase128Bytes) {
    struct Case {
        std::size_t length;
        std::vector<std::uint8_t> encoded;
    };
    // Each byte carries 7 bits, lowest first, and its high bit says that more follow: 300 is 2 *
    // 128 + 44, so AC (44 with the high bit) and then 02. The other lengths sit on either side of
    // the steps from one to two and from two to three bytes.
    for (const Case& c :
         {Case{0, Hex("00")}, Case{127, Hex("7F")}, Case{128, Hex("80 01")},
          Case{300, Hex("AC 02")}, Case{16383, Hex("FF 7F")}, Case{16384, Hex("80 80 01")}}) {
        SCOPED_TRACE(c.length);
        std::string text(c.length, 'x');
        SaveMap record{{"k", text}};
        std::vector<std::uint8_t> expected =
            Concat({Hex("7B 01 24 01 6B 24"), c.encoded, Ascii(text)});
        EXPECT_EQ(DataSerializer::SerializeBytes(record), expected);
        EXPECT_EQ(DataSerializer::DeserializeBytes(expected), record);
    }
}

TEST(DataSerializer, ReadsTheFifthLengthByteDroppingBitsBeyond32) {
    // 80 80 80 80 10: bits 28 and up are 0x10 << 28, which does not fit, so the length is 0.
    SaveMap record = DataSerializer::DeserializeBytes(Hex("7B 01 24 80 80 80 80 10 6E"));
    EXPECT_EQ(record, (SaveMap{{"", nullptr}}));
}

TEST(DataSerializer, IgnoresBytesAfterTheTopLevelMap) {
    EXPECT_EQ(DataSerializer::DeserializeBytes(Hex("7B 00 FF 41")), SaveMap{});
}

TEST(DataSerializer, RoundTripsALargeNestedRecord) {
    SaveMap elements;
    for (int i = 0; i < 200; ++i) {
        SaveList items;
        // Gives lists of 0 to 6 items whose texts recur from shop to shop, so that back references
        // and empty lists are both exercised.
        for (int j = 0; j < i % 7; ++j) {
            items.emplace_back("item_" + std::to_string(j));
        }
        elements.Set("shop_" + std::to_string(i), SaveMap{{"IsUnlocked", i % 2 == 0},
                                                          {"Cash", i * 1000},
                                                          {"Speed", i * 0.25f},
                                                          {"Items", std::move(items)}});
    }
    SaveMap record{{"LastSaveTime", "03/07/2025 14:05:09"}, {"MapElements", elements}};
    EXPECT_EQ(DataSerializer::Deserialize(DataSerializer::Serialize(record)), record);
}

// Maps inside lists inside maps, `levels` containers deep.
SaveMap Nested(int levels) {
    // Built from the inside out: for 3 levels, the empty map is wrapped in a list and that in a
    // map under a. Odd levels are maps, so the outermost value is always one and the cast at the
    // end finds it. Needs at least one level.
    SaveValue inner = SaveMap{};
    for (int level = levels - 1; level >= 1; --level) {
        inner = level % 2 == 1 ? SaveValue(SaveMap{{"a", std::move(inner)}})
                               : SaveValue(SaveList{std::move(inner)});
    }
    return *inner.As<SaveMap>();
}

// Answers the message so that callers can compare it. An exception of another type passes through
// and fails the test, and the text for no error matches none of the expected messages.
std::string FormatErrorOf(const std::vector<std::uint8_t>& bytes) {
    try {
        DataSerializer::DeserializeBytes(bytes);
    } catch (const SaveFormatError& error) {
        return error.what();
    }
    return "no format error";
}

TEST(DataSerializer, RoundTripsNestingOfExactlyTheLimit) {
    SaveMap record = Nested(DataSerializer::kMaxDepth);
    EXPECT_EQ(DataSerializer::Deserialize(DataSerializer::Serialize(record)), record);
}

TEST(DataSerializer, RefusesToWriteNestingBeyondTheLimit) {
    try {
        DataSerializer::Serialize(Nested(DataSerializer::kMaxDepth + 1));
        FAIL() << "no exception";
    } catch (const SerializationException& error) {
        EXPECT_STREQ(error.what(),
                     "Exception occured when trying to serialize an object of type Map!");
        try {
            // Rethrowing is how the type of a stored exception_ptr is examined; a cause of another
            // type would escape the handler and fail the test.
            std::rethrow_exception(error.Cause());
        } catch (const std::invalid_argument& cause) {
            EXPECT_STREQ(cause.what(), "Nesting deeper than 64 levels is not serializable!");
        }
    }
}

TEST(DataSerializer, RejectsNestingBeyondTheLimit) {
    // 65 maps, each the only value of the one before: 7B 01 24 01 61 (key a), then #0 afterwards.
    std::vector<std::uint8_t> bytes = Hex("7B 01 24 01 61");
    // The first map is already in place, so the loop adds 64 more to reach 65, one past the limit.
    // Apart from their depth the bytes are complete.
    for (int level = 2; level <= DataSerializer::kMaxDepth + 1; ++level) {
        bytes = Concat({bytes, Hex("7B 01 23 00")});
    }
    EXPECT_EQ(FormatErrorOf(Concat({bytes, Hex("6E")})), "Nesting deeper than 64 levels!");
}

// The message is compared in full, down to its punctuation.
struct Damaged {
    const char* name;
    std::vector<std::uint8_t> bytes;
    const char* message;
};

void PrintTo(const Damaged& damaged, std::ostream* out) {
    *out << damaged.name;
}

class DataSerializerDamagedSaves : public testing::TestWithParam<Damaged> {};

TEST_P(DataSerializerDamagedSaves, FailsWithAFormatError) {
    EXPECT_EQ(FormatErrorOf(GetParam().bytes), GetParam().message);
}

// The two end-of-stream messages tell places apart: an exclamation mark when a tag or the
// characters of a text are missing, a full stop when a length or a number is cut. Counts are
// checked against the remaining bytes before any element is read: FF FF FF 7F is 268435455 with 2
// bytes left, so it is refused at once. A reference must be below the table's size, so index 1
// fails after a single text. KeyTwiceInOneMap repeats its key through a reference, which counts as
// the same key.
INSTANTIATE_TEST_SUITE_P(
    , DataSerializerDamagedSaves,
    testing::Values(
        Damaged{"NoBytes", {}, "Unexpected end of stream!"},
        Damaged{"CountMissing", Hex("7B"), "Unexpected end of stream."},
        Damaged{"KeyMissing", Hex("7B 02 24 01 61 6E"), "Unexpected end of stream!"},
        Damaged{"ValueMissing", Hex("7B 02 24 01 61 6E 23 00"), "Unexpected end of stream!"},
        Damaged{"IntegerCut", Hex("7B 01 24 01 61 69 00 00 00"), "Unexpected end of stream."},
        Damaged{"FloatCut", Hex("7B 01 24 01 61 66 00"), "Unexpected end of stream."},
        Damaged{"TextCut", Hex("7B 01 24 05 61 62"), "Unexpected end of stream!"},
        Damaged{"TextLengthCut", Hex("7B 01 24 80"), "Unexpected end of stream."},
        Damaged{"HugeTextLength", Hex("7B 01 24 FF FF FF FF 0F"), "Unexpected end of stream!"},
        Damaged{"ReferenceToTableSize", Hex("7B 02 24 01 61 6E 23 01 6E"),
                "Found a string reference that hasn't been encountered!"},
        Damaged{"ReferenceIntoEmptyTable", Hex("7B 01 23 00 6E"),
                "Found a string reference that hasn't been encountered!"},
        Damaged{"UnknownTag", Hex("7B 01 24 01 61 41"), "Unknown type with byte A!"},
        Damaged{"UnknownLatinTag", Hex("7B 01 24 01 61 E9"), "Unknown type with byte \xC3\xA9!"},
        Damaged{"UnknownControlTag", Hex("7B 01 24 01 61 00"), "Unknown type with byte 0x00!"},
        Damaged{"FiveByteLengthContinues", Hex("7B FF FF FF FF FF"), "Invalid length."},
        Damaged{"HugeMapCount", Hex("7B FF FF FF FF 0F"),
                "Count 4294967295 exceeds the 0 bytes that remain!"},
        Damaged{"HugeListCount", Hex("7B 01 24 01 61 5B FF FF FF 7F 6E 6E"),
                "Count 268435455 exceeds the 2 bytes that remain!"},
        Damaged{"CountBeyondTheBytes", Hex("7B 01"), "Count 1 exceeds the 0 bytes that remain!"},
        Damaged{"KeyTwiceInOneMap", Hex("7B 02 24 01 61 6E 23 00 31"),
                "The key 'a' occurs twice in one map!"}),
    [](const auto& test) { return test.param.name; });

TEST(DataSerializer, RejectsDataThatHoldsNoMapOrKeysThatAreNoText) {
    struct Case {
        std::vector<std::uint8_t> bytes;
        const char* message;
    };
    // These bytes are well formed up to the offending value, so the error concerns its kind.
    for (const Case& c :
         {Case{Hex("5B 00"), "The save data holds a List instead of a Map!"},
          Case{Hex("6E"), "The save data holds a Null instead of a Map!"},
          Case{Hex("7B 01 69 00 00 00 01 6E"), "A map key is of type Int32 instead of String!"},
          Case{Hex("7B 01 6E 6E"), "A map key is of type Null instead of String!"}}) {
        try {
            DataSerializer::DeserializeBytes(c.bytes);
            // ADD_FAILURE lets the remaining cases run, where FAIL would leave the test.
            ADD_FAILURE() << "no exception for " << c.message;
        } catch (const SaveTypeError& error) {
            EXPECT_STREQ(error.what(), c.message);
        }
    }
}

TEST(DataSerializer, ReportsDamageInsideANonTextKeyBeforeTheKeyItself) {
    // The key is a list whose element is an unknown tag: reading the key fails first.
    EXPECT_THROW(DataSerializer::DeserializeBytes(Hex("7B 01 5B 01 41")), SaveFormatError);
}

TEST(DataSerializer, RejectsTextThatIsNotBase64) {
    // The first text is the empty map's ewA= without its padding; the second has a character
    // outside the alphabet.
    EXPECT_THROW(DataSerializer::Deserialize("ewA"), SaveFormatError);
    EXPECT_THROW(DataSerializer::Deserialize("e!A="), SaveFormatError);
}

TEST(DataSerializer, FailsOnTheEmptyTextAsOnNoBytes) {
    try {
        DataSerializer::Deserialize("");
        FAIL() << "no exception";
    } catch (const SaveFormatError& error) {
        // The same message as for NoBytes: the decoding passes, and the reader then finds no first
        // tag.
        EXPECT_STREQ(error.what(), "Unexpected end of stream!");
    }
}

}  // namespace
}  // namespace farmshop
