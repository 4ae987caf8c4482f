#pragma once
// 32-bit two's-complement arithmetic that wraps on overflow instead of being undefined, for the
// currency amounts: a sum past the largest int comes back negative, as the saved amounts always
// have. The saturating forms stop at the int limits instead, for comparisons of amounts.
#include <algorithm>
#include <cstdint>
#include <limits>

namespace farmshop {

inline int WrappingAdd(int a, int b) {
    return static_cast<int>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

inline int WrappingSubtract(int a, int b) {
    return static_cast<int>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}

inline int WrappingMultiply(int a, int b) {
    return static_cast<int>(static_cast<std::uint32_t>(a) * static_cast<std::uint32_t>(b));
}

inline int SaturatingAdd(int a, int b) {
    const std::int64_t sum = std::int64_t{a} + b;
    return static_cast<int>(std::clamp<std::int64_t>(sum, std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
}

inline int SaturatingSubtract(int a, int b) {
    const std::int64_t difference = std::int64_t{a} - b;
    return static_cast<int>(std::clamp<std::int64_t>(difference, std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
}

}  // namespace farmshop
