#pragma once
// The 128-bit key of one entry of the audio service; all zero means "no audio". Written like a
// GUID ("3f2504e0-4f89-41d3-9a0c-0305e82c3301") in log lines.
#include <compare>
#include <cstdint>
#include <string>

namespace farmshop {

struct AudioId {
    std::uint64_t high = 0;
    std::uint64_t low = 0;

    bool IsEmpty() const { return high == 0 && low == 0; }
    std::string ToString() const;
    auto operator<=>(const AudioId&) const =
        default;  // NOLINT(modernize-use-nullptr): a false hit on the defaulted comparison
};

}  // namespace farmshop
