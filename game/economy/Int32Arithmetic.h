#pragma once
// 32-bit two's-complement arithmetic that wraps on overflow instead of being undefined, for the
// currency amounts: a sum past the largest int comes back negative, as the saved amounts always
// have.
#include <cstdint>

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

}  // namespace farmshop
