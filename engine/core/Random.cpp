/*
 * Expands a 64-bit seed into four 32-bit words and steps them to draw numbers. Both Range
 * overloads draw through NextUInt, which advances the state, so an added or reordered draw shifts
 * the later results for the same seed.
 */
#include "engine/core/Random.h"

namespace engine {
namespace {

std::uint64_t SplitMix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

std::uint32_t Rotl(std::uint32_t x, int k) {
    return (x << k) | (x >> (32 - k));
}

}  // namespace

void Random::Seed(std::uint64_t seed) {
    std::uint64_t a = SplitMix(seed);
    // SplitMix has advanced seed by now, so b differs from a and the state can't be all zero,
    // which NextUInt could never leave.
    std::uint64_t b = SplitMix(seed);
    _state = {static_cast<std::uint32_t>(a), static_cast<std::uint32_t>(a >> 32),
              static_cast<std::uint32_t>(b), static_cast<std::uint32_t>(b >> 32)};
}

std::uint32_t Random::NextUInt() {
    const std::uint32_t result = Rotl(_state[1] * 5, 7) * 9;
    // Taken before the xors below change _state[1].
    const std::uint32_t t = _state[1] << 9;
    _state[2] ^= _state[0];
    _state[3] ^= _state[1];
    _state[1] ^= _state[2];
    _state[0] ^= _state[3];
    _state[2] ^= t;
    _state[3] = Rotl(_state[3], 11);
    return result;
}

int Random::Range(int min, int max) {
    // An empty range makes no draw, so the sequence stays where it was.
    if (max <= min) {
        return min;
    }
    // In 64 bits the difference can't overflow, even from INT_MIN to INT_MAX. For Range(0, 3), a
    // draw of 0x80000000 gives (2^31 * 3) >> 32 = 1.
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    // Multiply-shift keeps the mapping free of modulo bias for spans far below 2^32.
    const std::uint64_t scaled = (static_cast<std::uint64_t>(NextUInt()) * span) >> 32;
    return static_cast<int>(min + static_cast<std::int64_t>(scaled));
}

float Random::Range(float min, float max) {
    // 24 random bits over 2^24 - 1 steps reach both ends exactly.
    const float unit = static_cast<float>(NextUInt() >> 8) / static_cast<float>((1u << 24) - 1);
    return min + (max - min) * unit;
}

Random& Random::Global() {
    static Random global;
    return global;
}

}  // namespace engine
