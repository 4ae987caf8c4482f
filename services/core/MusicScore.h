#pragma once
// The background music's score in data/sounds.json, read into a looping synthesiser recipe:
// instruments, patterns of steps written as text, sections that stack patterns, and the form
// that plays the sections in order before it starts again.
//
//   engine::SynthRecipe tune = ReadMusicScore(reader.Object("Music"));   // throws DataFileError
//
// Shape:
//   { "Tempo": 112, "StepsPerBeat": 2, "BeatsPerBar": 4, "Volume": 0.8,
//     "Instruments": { "lead": { "Waveform": "triangle", "Volume": 0.5, "Envelope": {...},
//                                "Glide": -24 (semitones over each note, optional) }, ... },
//     "Patterns": { "leadA": { "Instrument": "lead", "Volume": 1 (optional),
//                              "Steps": "E5 - G5 . C6+E6 - - - | ..." }, ... },
//     "Sections": { "A": ["leadA", "bassA", "beat"], ... },
//     "Form": ["A", "A2", "B", "A3"] }
// A step is a note ("E5"), a chord ("C4+E4+G4"), "-" to hold what sounds one step more, or "." for
// silence; "|" marks a bar line and must fall between bars. "Steps" may be a list of lines of
// whole bars, read with bar lines between them. A pattern fills whole bars; a
// section lasts as long as its longest pattern and repeats the shorter ones to fill it. The
// recipe loops over the whole form, so tails of its last notes ring on into its start.
#include "engine/audio/Synth.h"

namespace engine {
class DataReader;
}

namespace farmshop {

// How long a score may play before it loops, which bounds the clip's memory.
inline constexpr float LongestScore = 180.0f;

engine::SynthRecipe ReadMusicScore(const engine::DataReader& reader);

}  // namespace farmshop
