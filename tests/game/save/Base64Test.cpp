/*
 * Checks Base64 in both directions on known pairs, and that malformed text throws SaveFormatError.
 */
#include "game/save/Base64.h"

#include <gtest/gtest.h>

#include "game/save/SaveError.h"

namespace farmshop {
namespace {

std::vector<std::uint8_t> Bytes(std::string_view text) {
    return {text.begin(), text.end()};
}

TEST(Base64, EncodesAndDecodesTheStandardVectors) {
    struct Case {
        const char* bytes;
        const char* text;
    };
    // The last pair reaches the two symbols beyond letters and digits: FB FF splits into 62, 63
    // and 60, written as + / 8.
    for (const Case& c : {Case{"", ""}, Case{"f", "Zg=="}, Case{"fo", "Zm8="}, Case{"foo", "Zm9v"},
                          Case{"foob", "Zm9vYg=="}, Case{"fooba", "Zm9vYmE="},
                          Case{"foobar", "Zm9vYmFy"}, Case{"\xFB\xFF", "+/8="}}) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Base64Encode(Bytes(c.bytes)), c.text);
        EXPECT_EQ(Base64Decode(c.text), Bytes(c.bytes));
    }
}

TEST(Base64, RejectsMalformedText) {
    // Covers wrong lengths, misplaced padding, whitespace and characters outside the alphabet,
    // such as the URL variant's minus.
    for (const char* text :
         {"Zg=", "Zm9", "Zg=a", "Z===", "====", "Zm9v\n", "Zm$v", "Zm 9v", "Zm9-", "=Zm9"}) {
        SCOPED_TRACE(text);
        EXPECT_THROW(Base64Decode(text), SaveFormatError);
    }
}

}  // namespace
}  // namespace farmshop
