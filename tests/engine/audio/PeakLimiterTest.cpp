/*
 * Runs generated signals through the limiter in uneven blocks and compares output with input
 * sample by sample. The limiter works in place and delays its output by a fixed latency, so each
 * comparison is shifted by that much. Quiet sound must come out bit for bit the same, and loud
 * sound must stay under the ceiling and then recover fully.
 */
#include "engine/audio/PeakLimiter.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace engine {
namespace {

constexpr int kRate = 8000;

// Processes in blocks of uneven sizes, as a stream would hand them over.
std::vector<float> Limit(PeakLimiter& limiter, std::vector<float> samples) {
    std::span<float> rest(samples);
    // The sizes go 1, 4, 13, 40, 24, 73 and so on, never above 97, so block edges fall at
    // irregular places. The last block is cut to what is left.
    for (std::size_t block = 1; !rest.empty(); block = block * 3 % 97 + 1) {
        const std::size_t size = std::min(block, rest.size());
        limiter.Process(rest.first(size));
        rest = rest.subspan(size);
    }
    return samples;
}

std::vector<float> Signal(std::size_t count, const std::function<float(std::size_t)>& at) {
    std::vector<float> samples(count);
    for (std::size_t i = 0; i < count; ++i) {
        samples[i] = at(i);
    }
    return samples;
}

float Tone(std::size_t i, float amplitude, float hertz) {
    return amplitude * std::sin(2.0f * std::numbers::pi_v<float> * hertz * i / kRate);
}

TEST(PeakLimiter, QuietSoundLeavesUnchangedOnlyLater) {
    PeakLimiter limiter({.ceiling = 0.9f}, kRate);
    // The two amplitudes add up to at most 0.9, the ceiling itself, so the limiter never has a
    // reason to turn the gain down.
    const std::vector<float> in =
        Signal(4000, [](std::size_t i) { return Tone(i, 0.6f, 440.0f) + Tone(i, 0.3f, 97.0f); });
    const std::vector<float> out = Limit(limiter, in);
    const std::size_t latency = limiter.Latency();
    ASSERT_GT(latency, 0u);
    for (std::size_t i = 0; i < latency; ++i) {
        // The delay is filled with silence, not with early or stale samples.
        EXPECT_EQ(out[i], 0.0f);
    }
    for (std::size_t i = latency; i < in.size(); ++i) {
        ASSERT_EQ(out[i], in[i - latency]) << "sample " << i;
    }
}

TEST(PeakLimiter, LoudSoundNeverPassesTheCeilingAndComesBackAfterwards) {
    struct Case {
        std::string name;
        std::function<float(std::size_t)> loud;
    };
    const std::vector<Case> cases = {
        {"one spike", [](std::size_t i) { return i == 300 ? 5.0f : 0.1f; }},
        {"a tone four times full scale", [](std::size_t i) { return Tone(i, 4.0f, 220.0f); }},
        {"a square wave past full scale", [](std::size_t i) { return i % 40 < 20 ? 1.5f : -1.5f; }},
        {"a sum of eight loud tones",
         [](std::size_t i) {
             float sum = 0.0f;
             for (int k = 1; k <= 8; ++k) {
                 sum += Tone(i, 0.8f, 110.0f * k + 3.0f);
             }
             return sum;
         }},
    };
    for (const Case& c : cases) {
        PeakLimiter limiter({.ceiling = 0.9f, .releaseSeconds = 0.1f}, kRate);
        // A second of loud sound, then two of a quiet tone.
        const std::vector<float> in = Signal(3 * kRate, [&](std::size_t i) {
            return i < kRate ? c.loud(i) : Tone(i, 0.5f, 330.0f);
        });
        const std::vector<float> out = Limit(limiter, in);
        float loudPeak = 0.0f;
        for (std::size_t i = 0; i < out.size(); ++i) {
            // No tolerance: a single sample over the ceiling is a failure, even at the onset of a
            // sudden spike.
            ASSERT_LE(std::abs(out[i]), 0.9f) << c.name << " at sample " << i;
            // The output lags, so the loud second ends a latency after kRate.
            if (i < kRate + limiter.Latency()) {
                loudPeak = std::max(loudPeak, std::abs(out[i]));
            }
        }
        // Limited, not silenced: the loud part still reaches near the ceiling.
        EXPECT_GT(loudPeak, 0.8f) << c.name;
        // One second after the loud part ended, ten times the release time. Exact equality means
        // the gain is back at one, not merely close to it.
        for (std::size_t i = 2 * kRate; i < out.size(); ++i) {
            ASSERT_EQ(out[i], in[i - limiter.Latency()]) << c.name << " at sample " << i;
        }
    }
}

}  // namespace
}  // namespace engine
