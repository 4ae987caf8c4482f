#pragma once
// Readers of the synthesiser's building blocks in data/sounds.json, shared by the effects'
// recipes (SoundBank.h) and the music's score (MusicScore.h). Each throws DataFileError naming
// the field when the value does not fit.
#include <string_view>

#include "engine/audio/Synth.h"

namespace engine {
class DataReader;
}

namespace farmshop {

// A sound's longest time, and the bound of every time read with Seconds.
inline constexpr float LongestSound = 60.0f;

// 0 to LongestSound seconds.
float Seconds(const engine::DataReader& reader, std::string_view key, float fallback);
// 0 to 1.
float Level(const engine::DataReader& reader, std::string_view key, float fallback);
// "Waveform": "sine", "triangle", "square" or "noise".
engine::Waveform ReadWaveform(const engine::DataReader& reader, engine::Waveform fallback);
// "Envelope": {"Attack", "Decay", "Sustain" (level), "Release"}, each falling back on its own.
engine::Envelope ReadEnvelope(const engine::DataReader& owner, const engine::Envelope& fallback);
// A note's name such as "A4", as a frequency.
float ReadPitch(const engine::DataReader& reader);

}  // namespace farmshop
