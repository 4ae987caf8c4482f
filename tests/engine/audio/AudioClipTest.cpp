/*
 * Holds a synthesized clip against a direct render of the same recipe, for a table of recipes at
 * two sample rates. Samples, length and rate must all agree, so the clip's own reckoning of its
 * length cannot drift from what the synthesizer produces.
 */
#include "engine/audio/AudioClip.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace engine {
namespace {

// The rest of the envelope keeps its defaults. The note sounds until start + length + release,
// which is what decides how long the clip is.
SynthNote Note(float start, float length, float frequency, float release) {
    SynthNote note;
    note.start = start;
    note.length = length;
    note.frequency = frequency;
    note.envelope.release = release;
    return note;
}

struct RecipeCase {
    std::string name;
    SynthRecipe recipe;
};

// Render is the clip's sound as the game made it before clips were rendered on first use.
TEST(AudioClip, SynthesizedClipHoldsWhatRenderMakesAndKnowsItsLengthBeforehand) {
    SynthNote glide = Note(0.0f, 0.3f, 200.0f, 0.1f);
    glide.endFrequency = 60.0f;
    SynthNote noise = Note(0.05f, 0.2f, 440.0f, 0.0f);
    noise.waveform = Waveform::Noise;
    // A recipe lists its notes, then the volume, then an optional loop length. In the tail case
    // the first note lasts to 0.7 s and the second only to 0.35 s. In the loop case the note runs
    // from 0.9 to 1.3 s, so 0.3 s of it wraps round to the start.
    const std::vector<RecipeCase> cases = {
        {"one note", {{Note(0.0f, 0.1f, 440.0f, 0.05f)}, 0.7f}},
        // The first note's release outlasts the later, shorter one.
        {"tail outlasts the last note",
         {{Note(0.0f, 0.2f, 330.0f, 0.5f), Note(0.3f, 0.05f, 660.0f, 0.0f)}, 1.0f}},
        {"loud chord turned down",
         {{Note(0.0f, 0.2f, 440.0f, 0.1f), Note(0.0f, 0.2f, 554.0f, 0.1f),
           Note(0.0f, 0.2f, 659.0f, 0.1f)},
          1.0f}},
        {"glide and noise", {{glide, noise}, 0.8f}},
        {"loop wraps its tail", {{Note(0.9f, 0.2f, 440.0f, 0.2f)}, 1.0f, 1.0f}},
    };
    for (int rate : {8000, 22050}) {
        for (const RecipeCase& c : cases) {
            const ClipPtr clip = AudioClip::Synthesize(c.name, rate, c.recipe);
            // Asked before the samples are, so the clip has to answer from the recipe and not from
            // finished audio.
            const float length = clip->Length();
            const std::vector<std::int16_t> rendered = Render(c.recipe, rate);
            EXPECT_EQ(clip->Samples(), rendered) << c.name << " at " << rate;
            EXPECT_FLOAT_EQ(length, static_cast<float>(rendered.size()) / static_cast<float>(rate))
                << c.name << " at " << rate;
            EXPECT_EQ(clip->SampleRate(), rate);
        }
    }
}

}  // namespace
}  // namespace engine
