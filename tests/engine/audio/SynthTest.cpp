/*
 * Tests the synthesizer from its parts up to whole recipes: note names, envelope levels and
 * oscillators directly, then rendered samples. Rendered sound is judged by simple measures such as
 * sample count, peak, loudness in a range and zero crossings, so the tests do not depend on exact
 * waveforms. Notes with a flat envelope keep those measures easy to work out by hand.
 */
#include "engine/audio/Synth.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace engine {
namespace {

int Peak(const std::vector<std::int16_t>& pcm) {
    int peak = 0;
    for (std::int16_t sample : pcm) {
        // Widened first, so that -32768 would show up as 32768, which 16 bits cannot hold.
        peak = std::max(peak, std::abs(static_cast<int>(sample)));
    }
    return peak;
}

SynthNote Held(float start, float length, float frequency) {
    SynthNote note;
    note.start = start;
    note.length = length;
    note.frequency = frequency;
    // Attack, decay, sustain and release: at full level from the first sample and silent straight
    // after its length.
    note.envelope = {0.0f, 0.0f, 1.0f, 0.0f};
    return note;
}

TEST(Synth, NamesNotesInEqualTemperament) {
    const std::vector<std::pair<std::string, float>> cases = {
        {"A4", 440.0f},    {"A5", 880.0f},    {"A0", 27.5f},    {"C4", 261.626f},
        {"F#4", 369.994f}, {"Bb3", 233.082f}, {"C8", 4186.01f},
    };
    for (const auto& [name, hertz] : cases) {
        ASSERT_TRUE(NoteFrequency(name).has_value()) << name;
        EXPECT_NEAR(*NoteFrequency(name), hertz, 0.01f) << name;
    }
    // These lack an octave, use a letter outside A to G or a small one, go past the top of the
    // range, or carry extra characters.
    for (std::string bad : {"", "A", "H4", "A9", "A#", "Ax4", "a4", "C#44"}) {
        EXPECT_FALSE(NoteFrequency(bad).has_value()) << bad;
    }
}

TEST(Synth, EnvelopeRisesDecaysHoldsAndReleases) {
    const Envelope envelope{0.1f, 0.1f, 0.5f, 0.2f};
    const std::vector<std::pair<float, float>> cases = {
        {-0.1f, 0.0f}, {0.0f, 0.0f}, {0.05f, 0.5f}, {0.1f, 1.0f}, {0.15f, 0.75f},
        {0.3f, 0.5f},  {0.5f, 0.5f}, {0.6f, 0.25f}, {0.7f, 0.0f}, {1.0f, 0.0f},
    };
    for (const auto& [time, level] : cases) {
        // The note is held for 0.5 s. At 0.15 s it is halfway from 1 down to 0.5, and at 0.6 s
        // halfway through its release, at 0.25.
        EXPECT_NEAR(EnvelopeLevel(envelope, 0.5f, time), level, 1e-4f) << time;
    }
    // A note let go during its attack releases from where it got to.
    EXPECT_NEAR(EnvelopeLevel(envelope, 0.05f, 0.15f), 0.25f, 1e-4f);
}

TEST(Synth, ClipLastsUntilTheLastNoteHasFaded) {
    SynthNote first = Held(0.0f, 0.1f, 440.0f);
    SynthNote last = Held(0.2f, 0.1f, 660.0f);
    last.envelope.release = 0.05f;
    const SynthRecipe recipe{{first, last}, 1.0f};
    // The last note decides: 0.2 + 0.1 + 0.05 = 0.35 s.
    EXPECT_FLOAT_EQ(RecipeLength(recipe), 0.35f);
    EXPECT_NEAR(static_cast<float>(Render(recipe, 22050).size()), 0.35f * 22050.0f, 1.0f);
}

TEST(Synth, LoopIsExactlyItsLengthWithTailsWrappedToTheStart) {
    // The note runs from 1.9 to 2.1 s in a loop of 2 s, so its second half lands on samples 0 to
    // 99.
    SynthRecipe recipe{{Held(1.9f, 0.2f, 440.0f)}, 1.0f, 2.0f};
    const std::vector<std::int16_t> pcm = Render(recipe, 1000);
    ASSERT_EQ(pcm.size(), 2000u);
    const auto loud = [&](std::size_t from, std::size_t to) {
        return std::any_of(pcm.begin() + static_cast<long>(from),
                           pcm.begin() + static_cast<long>(to),
                           [](std::int16_t s) { return std::abs(static_cast<int>(s)) > 1000; });
    };
    EXPECT_TRUE(loud(0, 100));
    EXPECT_FALSE(loud(150, 1850));
    EXPECT_TRUE(loud(1900, 2000));
}

TEST(Synth, PeakFollowsTheVolumeAndNeverClips) {
    SynthRecipe quiet{{Held(0.0f, 0.1f, 440.0f)}, 0.5f};
    // Half of full scale, 32767; the margin allows for samples that miss the crest of the wave.
    EXPECT_NEAR(Peak(Render(quiet, 22050)), 16384, 200);

    SynthRecipe chord{{Held(0.0f, 0.1f, 440.0f), Held(0.0f, 0.1f, 554.0f), Held(0.0f, 0.1f, 659.0f),
                       Held(0.0f, 0.1f, 880.0f)},
                      1.0f};
    const std::vector<std::int16_t> pcm = Render(chord, 22050);
    // Four full-level notes together would pass the 16-bit range; the peak has to end exactly at
    // full scale and not wrap round.
    EXPECT_EQ(Peak(pcm), 32767);
    EXPECT_GT(std::count(pcm.begin(), pcm.end(), std::int16_t{32767}) +
                  std::count(pcm.begin(), pcm.end(), std::int16_t{-32767}),
              0);
}

TEST(Synth, GlideEndsAtItsTargetPitch) {
    SynthNote thud = Held(0.0f, 1.0f, 200.0f);
    thud.endFrequency = 50.0f;
    const std::vector<std::int16_t> pcm = Render({{thud}, 1.0f}, 8000);
    // Counts changes of sign, with zero taken as positive, as a measure of pitch.
    const auto crossings = [&](std::size_t from, std::size_t to) {
        int count = 0;
        for (std::size_t i = from + 1; i < to; ++i) {
            count += (pcm[i - 1] < 0) != (pcm[i] < 0) ? 1 : 0;
        }
        return count;
    };
    // Two zero crossings per cycle over a tenth of a second.
    EXPECT_NEAR(crossings(0, 800), 2 * 200 * 0.1 * 0.93, 6);
    // The pitch is still falling inside each window, hence the factors: about 37 crossings near
    // 200 Hz and 11 near 50 Hz. They fit a glide that falls by a constant ratio.
    EXPECT_NEAR(crossings(7200, 8000), 2 * 50 * 0.1 * 1.07, 3);
}

TEST(Synth, WaveformsKeepToFullScale) {
    // The noise state is carried from call to call and starts from a fixed value, so the run is
    // the same each time.
    std::uint32_t noise = 1;
    for (Waveform waveform :
         {Waveform::Sine, Waveform::Triangle, Waveform::Square, Waveform::Noise}) {
        for (int i = 0; i < 1000; ++i) {
            const float sample = Oscillator(waveform, i * 0.013, noise);
            EXPECT_LE(std::abs(sample), 1.0f);
        }
    }
    EXPECT_EQ(ParseWaveform("triangle"), Waveform::Triangle);
    EXPECT_FALSE(ParseWaveform("saw").has_value());
}

}  // namespace
}  // namespace engine
