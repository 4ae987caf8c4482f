#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace farmshop {

// A 128-bit globally unique identifier, written in the hyphenated 32-hex-digit form
// "3f2504e0-4f89-41d3-9a0c-0305e82c3301" (lower case; parsing accepts either case).
struct Guid {
    std::array<std::uint8_t, 16> bytes{};

    // A random (version 4) id from the operating system's entropy source: player ids must
    // differ between devices, so the seeded game generator is no use here.
    static Guid NewGuid();
    // None unless the text is exactly the hyphenated form.
    static std::optional<Guid> Parse(std::string_view text);
    std::string ToString() const;

    bool operator==(const Guid&) const = default;
};

}  // namespace farmshop
