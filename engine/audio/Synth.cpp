/*
 * Turns a recipe of notes into 16-bit samples. Render sizes a float buffer with
 * RenderedSampleCount, has AddNote add each note into it as oscillator times envelope times
 * volume, then scales the sum and hands it to ToPcm16. Nothing is kept between calls, so equal
 * recipes give equal samples. RenderedSampleCount and AddNote have to round times to samples in
 * the same way, or the predicted size and the rendered one drift apart.
 */
#include "engine/audio/Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

// Semitones from the A of the same octave. Octaves begin at C, so C to G lie below A and are
// negative. 100 marks a letter that is no note, far outside the real values.
int SemitoneOf(char letter) {
    switch (letter) {
        case 'C':
            return -9;
        case 'D':
            return -7;
        case 'E':
            return -5;
        case 'F':
            return -4;
        case 'G':
            return -2;
        case 'A':
            return 0;
        case 'B':
            return 2;
        default:
            return 100;
    }
}

// Rounds up so a started sample counts whole: 0.0001 s at 22050 Hz is 2.205, so 3 samples.
// Negative times count as zero, which keeps the cast to an unsigned type defined.
std::size_t SampleCount(float seconds, int sampleRate) {
    return static_cast<std::size_t>(
        std::ceil(std::max(seconds, 0.0f) * static_cast<float>(sampleRate)));
}

// The level while the note is held: up through the attack, down through the decay, then steady.
float GateLevel(const Envelope& envelope, float time) {
    // From time zero on, an attack of 0 skips this branch, so the division never meets a zero; the
    // decay below works the same way.
    if (time < envelope.attack) {
        return time / envelope.attack;
    }
    const float sinceAttack = time - envelope.attack;
    if (sinceAttack < envelope.decay) {
        // With sustain 0.7 and decay 0.05, a point 0.025 s into the decay gives 1 - 0.3 * 0.5 =
        // 0.85.
        return 1.0f - (1.0f - envelope.sustain) * (sinceAttack / envelope.decay);
    }
    return envelope.sustain;
}

}  // namespace

std::optional<Waveform> ParseWaveform(std::string_view name) {
    if (name == "sine") {
        return Waveform::Sine;
    }
    if (name == "triangle") {
        return Waveform::Triangle;
    }
    if (name == "square") {
        return Waveform::Square;
    }
    if (name == "noise") {
        return Waveform::Noise;
    }
    return std::nullopt;
}

std::optional<float> NoteFrequency(std::string_view name) {
    if (name.size() < 2 || name.size() > 3) {
        return std::nullopt;
    }
    int semitone = SemitoneOf(name[0]);
    if (semitone == 100) {
        return std::nullopt;
    }
    std::size_t next = 1;
    if (name.size() == 3) {
        if (name[1] != '#' && name[1] != 'b') {
            return std::nullopt;
        }
        semitone += name[1] == '#' ? 1 : -1;
        next = 2;
    }
    const char octave = name[next];
    if (octave < '0' || octave > '8') {
        return std::nullopt;
    }
    // "Bb3" starts at 2 for B, drops to 1 for the flat and to -11 for the octave below 4, which
    // gives about 233.1 Hz.
    semitone += (octave - '4') * 12;
    return 440.0f * std::pow(2.0f, static_cast<float>(semitone) / 12.0f);
}

float EnvelopeLevel(const Envelope& envelope, float length, float time) {
    if (time < 0.0f) {
        return 0.0f;
    }
    if (time < length) {
        return GateLevel(envelope, time);
    }
    if (envelope.release <= 0.0f) {
        return 0.0f;
    }
    // The release falls from the level reached when the note ends, not from sustain, so a short
    // note does not jump. With an attack of 0.1 s and a length of 0.05 s it starts at 0.5.
    const float held = GateLevel(envelope, length);
    return std::max(0.0f, held * (1.0f - (time - length) / envelope.release));
}

float Oscillator(Waveform waveform, double phase, std::uint32_t& noiseState) {
    // floor rather than truncation, so a negative phase also lands in 0..1: -0.25 becomes 0.75.
    const double cycle = phase - std::floor(phase);
    switch (waveform) {
        case Waveform::Sine:
            return static_cast<float>(std::sin(2.0 * std::numbers::pi * cycle));
        case Waveform::Triangle:
            // Begins at -1, crosses 0 at a quarter cycle and peaks at 1 halfway, unlike the sine,
            // which begins at 0.
            return static_cast<float>(1.0 - 4.0 * std::abs(cycle - 0.5));
        case Waveform::Square:
            return cycle < 0.5 ? 1.0f : -1.0f;
        case Waveform::Noise:
            // xorshift32: cheap, and the same noise on every platform.
            noiseState ^= noiseState << 13;
            noiseState ^= noiseState >> 17;
            noiseState ^= noiseState << 5;
            return static_cast<float>(noiseState) / 2147483648.0f - 1.0f;
    }
    return 0.0f;
}

float RecipeLength(const SynthRecipe& recipe) {
    if (recipe.loopLength > 0.0f) {
        return recipe.loopLength;
    }
    float end = 0.0f;
    for (const SynthNote& note : recipe.notes) {
        end = std::max(end, note.start + note.length + note.envelope.release);
    }
    return end;
}

std::size_t RenderedSampleCount(const SynthRecipe& recipe, int sampleRate) {
    if (recipe.loopLength > 0.0f) {
        return SampleCount(recipe.loopLength, sampleRate);
    }
    std::size_t end = 0;
    for (const SynthNote& note : recipe.notes) {
        // Start and sounding part are rounded up apart, as AddNote does. Two parts of 1.5 samples
        // each take 2 + 2 = 4, where rounding their sum would give 3.
        end = std::max(end, SampleCount(note.start, sampleRate) +
                                SampleCount(note.length + note.envelope.release, sampleRate));
    }
    return end;
}

void AddNote(std::vector<float>& mix, const SynthNote& note, int sampleRate, bool wrap) {
    const std::size_t first = SampleCount(note.start, sampleRate);
    const std::size_t count = SampleCount(note.length + note.envelope.release, sampleRate);
    if (!wrap && first + count > mix.size()) {
        mix.resize(first + count, 0.0f);
    }
    // Also guards the modulo below, which would divide by zero on an empty wrapped mix.
    if (mix.empty()) {
        return;
    }
    const double rate = sampleRate;
    const double glideEnd = note.endFrequency > 0.0f ? note.endFrequency : note.frequency;
    // The glide is even in pitch, not in hertz: from 440 to 880 over one second it passes about
    // 622 at the half. A note of no length has no glide.
    const double glidePerSecond =
        note.length > 0.0f ? std::log(glideEnd / note.frequency) / note.length : 0.0;
    // Must not be zero, since xorshift never leaves zero.
    std::uint32_t noiseState = 0x9e3779b9u;
    double phase = 0.0;
    for (std::size_t i = 0; i < count; ++i) {
        const double time = static_cast<double>(i) / rate;
        // The glide stops when the note is let go, so the release rings on at the end frequency.
        const double glideTime = std::min(time, static_cast<double>(note.length));
        // Phase is summed step by step because the frequency may change; computing it as time
        // times the current frequency would bend the glide.
        phase += note.frequency * std::exp(glidePerSecond * glideTime) / rate;
        const float level = EnvelopeLevel(note.envelope, note.length, static_cast<float>(time));
        // In a wrapped mix of 100 samples, a note of 20 starting at 90 puts its last ten at 0 to
        // 9. Without wrap the mix is already long enough and the modulo changes nothing.
        mix[(first + i) % mix.size()] +=
            note.volume * level * Oscillator(note.waveform, phase, noiseState);
    }
}

std::vector<std::int16_t> ToPcm16(const std::vector<float>& mix) {
    std::vector<std::int16_t> pcm(mix.size());
    std::transform(mix.begin(), mix.end(), pcm.begin(), [](float sample) {
        return static_cast<std::int16_t>(std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767.0f));
    });
    return pcm;
}

std::vector<std::int16_t> Render(const SynthRecipe& recipe, int sampleRate) {
    const bool wrap = recipe.loopLength > 0.0f;
    std::vector<float> mix(RenderedSampleCount(recipe, sampleRate), 0.0f);
    for (const SynthNote& note : recipe.notes) {
        AddNote(mix, note, sampleRate, wrap);
    }
    float peak = 0.0f;
    for (float& sample : mix) {
        sample *= recipe.volume;
        peak = std::max(peak, std::abs(sample));
    }
    // Only turns down: a peak of 2 halves every sample and keeps the balance between notes, while
    // a quiet mix stays quiet.
    if (peak > 1.0f) {
        for (float& sample : mix) {
            sample /= peak;
        }
    }
    return ToPcm16(mix);
}

}  // namespace engine
