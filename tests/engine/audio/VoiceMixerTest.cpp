/*
 * Plays generated clips through a mixer at 8000 samples per second and checks the floats it
 * returns and the state each voice reports. Time passes only when a test mixes, so the length of
 * the mixed output sets where every voice stands. Output passes through a peak limiter, whose
 * default settings supply the expected ceiling and delay.
 */
#include "engine/audio/VoiceMixer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

namespace engine {
namespace {

constexpr int kRate = 8000;

// The sign flips after every `period` samples, so a full wave takes twice that: with period 5,
// samples 0 to 4 are 32767 and 5 to 9 are -32767. `period` must not be zero.
ClipPtr Square(int period, std::size_t count) {
    std::vector<std::int16_t> samples(count);
    for (std::size_t i = 0; i < count; ++i) {
        samples[i] = (i / period) % 2 == 0 ? 32767 : -32767;
    }
    return AudioClip::Make("square", kRate, std::move(samples));
}

std::vector<float> MixSeconds(VoiceMixer& mixer, float seconds) {
    std::vector<float> out(static_cast<std::size_t>(seconds * kRate));
    // Mixes in blocks of at most 256 samples with a shorter last one: 0.25 s is 2000 samples,
    // seven full blocks and one of 208.
    for (std::size_t at = 0; at < out.size(); at += 256) {
        mixer.Mix(std::span(out).subspan(at, std::min<std::size_t>(256, out.size() - at)));
    }
    return out;
}

TEST(VoiceMixer, ManyLoudVoicesTogetherNeverPassFullScale) {
    VoiceMixer mixer(kRate);
    std::vector<ClipPtr> clips;
    for (int i = 0; i < 24; ++i) {
        clips.push_back(Square(7 + i, kRate / 2));
        mixer.Start(*clips.back(), {.gain = 1.0f, .pitch = 1.0f + 0.05f * i, .loop = i % 2 == 0});
    }
    const std::vector<float> out = MixSeconds(mixer, 1.0f);
    const float peak = std::abs(*std::max_element(
        out.begin(), out.end(), [](float a, float b) { return std::abs(a) < std::abs(b); }));
    EXPECT_LE(peak, PeakLimiter::Settings{}.ceiling);
    // Without a lower bound, a mixer that returned silence would pass the ceiling check.
    EXPECT_GT(peak, 0.5f);
}

TEST(VoiceMixer, AQuietVoicePlaysItsSamplesAtItsGainThenStops) {
    VoiceMixer mixer(kRate);
    const ClipPtr clip = Square(5, 1000);
    const VoiceId voice = mixer.Start(*clip, {.gain = 0.25f});
    EXPECT_EQ(mixer.State(voice), VoiceState::Playing);
    const std::vector<float> out = MixSeconds(mixer, 0.25f);
    const std::size_t delay =
        static_cast<std::size_t>(PeakLimiter::Settings{}.lookaheadSeconds * kRate);
    // The limiter looks ahead, so clip sample i comes out `delay` samples later; dividing by 32768
    // turns it into a float before the gain of 0.25.
    for (std::size_t i = 0; i < clip->Samples().size(); ++i) {
        ASSERT_FLOAT_EQ(out[i + delay], clip->Samples()[i] / 32768.0f * 0.25f) << "sample " << i;
    }
    EXPECT_EQ(out[1000 + delay], 0.0f);
    EXPECT_EQ(mixer.State(voice), VoiceState::Stopped);
    mixer.Stop(voice);
    EXPECT_EQ(mixer.State(voice), VoiceState::Stopped);
}

TEST(VoiceMixer, PausedVoicesHoldTheirPlaceAndLoopsWrap) {
    VoiceMixer mixer(kRate);
    const ClipPtr clip = Square(5, 800);  // a tenth of a second
    const VoiceId loop = mixer.Start(*clip, {.loop = true});
    const VoiceId paused = mixer.Start(*clip, {});
    MixSeconds(mixer, 0.05f);
    mixer.Pause(paused);
    MixSeconds(mixer, 0.1f);
    EXPECT_EQ(mixer.State(paused), VoiceState::Paused);
    EXPECT_NEAR(mixer.Position(paused), 0.05f, 1e-3f);
    // The loop has played 0.15 s of a 0.1 s clip, so it has wrapped to 0.05 s.
    EXPECT_NEAR(mixer.Position(loop), 0.05f, 1e-3f);
    EXPECT_EQ(mixer.State(loop), VoiceState::Playing);
    mixer.Resume(paused);
    // From 0.05 s, another 0.06 s runs past the clip's end, which stops the voice.
    MixSeconds(mixer, 0.06f);
    EXPECT_EQ(mixer.State(paused), VoiceState::Stopped);
}

TEST(VoiceMixer, ASynthesisedClipRendersOffTheCallersThreadAndThenPlays) {
    VoiceMixer mixer(kRate);
    SynthNote note;
    note.length = 0.1f;
    const ClipPtr clip = AudioClip::Synthesize("tone", kRate, {{note}, 0.5f});
    const VoiceId voice = mixer.Start(*clip, {});
    clip->Samples();  // waits for the render the start began
    ASSERT_NE(clip->RenderedSamples(), nullptr);
    const std::vector<float> out = MixSeconds(mixer, 0.05f);
    EXPECT_GT(*std::max_element(out.begin(), out.end()), 0.1f);
    EXPECT_EQ(mixer.State(voice), VoiceState::Playing);
}

}  // namespace
}  // namespace engine
