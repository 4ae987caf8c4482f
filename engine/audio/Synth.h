#pragma once
// Synth: building blocks for sounds made in code — oscillators, an ADSR envelope, notes with an
// optional pitch glide, and a recipe that mixes notes into a 16-bit clip.
//
//   SynthNote note;
//   note.frequency = *NoteFrequency("E6");     // "A4" is 440 Hz; sharps "F#4", flats "Bb3"
//   note.length = 0.08f;                        // how long the note is held
//   note.envelope = {0.005f, 0.05f, 0.4f, 0.15f};
//   SynthRecipe recipe{{note}, 0.7f};
//   ClipPtr ping = AudioClip::Synthesize("ping", SynthSampleRate, recipe);  // renders when used
//
// A note sounds from `start` for `length` seconds plus its envelope's release. The mix is scaled
// by the recipe's volume and, if it would still clip, turned down until its peak is full scale.
// With a loop length the clip is exactly that long and note tails past its end wrap round to
// its start, so a looping tune joins without a click. Rendering is deterministic: the noise
// waveform uses a fixed seed per note. Traps: frequencies above half the sample rate alias;
// Render refuses nothing — the sound table's loader checks designer input before it gets here.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace engine {

inline constexpr int SynthSampleRate = 22050;

enum class Waveform { Sine, Triangle, Square, Noise };

std::optional<Waveform> ParseWaveform(std::string_view name);
// Equal temperament from A4 = 440 Hz: a letter A..G, an optional '#' or 'b', an octave 0..8.
std::optional<float> NoteFrequency(std::string_view name);

struct Envelope {
    float attack = 0.005f;  // seconds from silence to full level
    float decay = 0.05f;    // seconds from full to sustain level
    float sustain = 0.7f;   // level 0..1 held while the note lasts
    float release = 0.05f;  // seconds from the held level to silence after the note
};

// Level 0..1 of the envelope `time` seconds after a note of `length` seconds began.
float EnvelopeLevel(const Envelope& envelope, float length, float time);
// One sample of a waveform at `phase` cycles (any real; only the fraction counts); noise ignores
// the phase and takes the next value of `noiseState`.
float Oscillator(Waveform waveform, double phase, std::uint32_t& noiseState);

struct SynthNote {
    float start = 0.0f;
    float length = 0.1f;
    float frequency = 440.0f;
    float endFrequency = 0.0f;  // glide target reached at the end of the note; 0 for none
    float volume = 1.0f;
    Waveform waveform = Waveform::Sine;
    Envelope envelope;
};

struct SynthRecipe {
    std::vector<SynthNote> notes;
    float volume = 1.0f;
    float loopLength = 0.0f;  // 0: the clip ends with the last note's release
};

// Seconds of sound the recipe makes.
float RecipeLength(const SynthRecipe& recipe);
// How many samples Render makes of the recipe, without rendering it.
std::size_t RenderedSampleCount(const SynthRecipe& recipe, int sampleRate);
// Adds the note into `mix` (samples at `sampleRate`, growing it when the note runs past its end
// unless `wrap`, which folds the overflow back to the start).
void AddNote(std::vector<float>& mix, const SynthNote& note, int sampleRate, bool wrap);
// Full scale is +-1; samples beyond are clipped.
std::vector<std::int16_t> ToPcm16(const std::vector<float>& mix);
std::vector<std::int16_t> Render(const SynthRecipe& recipe, int sampleRate);

}  // namespace engine
