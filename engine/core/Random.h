#pragma once
// Seedable engine random numbers (xoshiro128**), identical on every platform for a seed.
//
//   Random rng(42);
//   int lane = rng.Range(0, 3);          // 0, 1 or 2: the maximum is excluded
//   float pitch = rng.Range(0.9f, 1.1f); // both ends included
//
// Random::Global() is the process-wide generator that game code uses where it would call the
// engine's static random; the headless runner seeds it from --seed.
#include <array>
#include <cstdint>

namespace engine {

class Random {
public:
    explicit Random(std::uint64_t seed = 0x5eed) { Seed(seed); }

    void Seed(std::uint64_t seed);
    std::uint32_t NextUInt();
    // Uniform in [min, max); returns min when max <= min.
    int Range(int min, int max);
    // Uniform in [min, max], both ends reachable.
    float Range(float min, float max);
    // Uniform in [0, 1].
    float Value() { return Range(0.0f, 1.0f); }

    static Random& Global();

private:
    std::array<std::uint32_t, 4> _state{};
};

}  // namespace engine
