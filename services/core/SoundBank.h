#pragma once
// The game's sounds, synthesised from the recipes in data/sounds.json, so designers tune them as
// data. The recipes are read and checked at start; each clip is rendered on its first play.
//
//   SoundBank bank = SoundBank::Open(folders.dataRoot);          // throws DataFileError
//   settings.gamePlayBGM = bank.music;
//   settings.sounds = bank.sounds;                               // id -> clips
//
// File shape (every number in seconds unless named otherwise):
//   { "SampleRate": 22050,
//     "MusicFadeSeconds": 1.0, "MusicVolume": 0.5,   (optional; the music's fade and level)
//     "Music": <score> (see MusicScore.h: instruments, patterns, sections and form),
//     "Ambience": <recipe> (optional; looped by the framework's music player),
//     "Sounds": { "ping": <recipe>, "cCoin": [<recipe>, <recipe>], ... } }
//   <recipe>: { "Waveform": "sine" | "triangle" | "square" | "noise",   (default "sine")
//               "Volume": 0..1, "LoopLength": seconds (optional, makes a seamless loop),
//               "Envelope": {"Attack", "Decay", "Sustain" (level 0..1), "Release"},
//               "Notes": [<note>, ...] }
//   <note>:   { "Note": "E6", "Length": 0.1, "Start": 0.0 (default: when the previous note
//               ends), "To": "E5" (glide), "Volume": 1, "Waveform", "Envelope" (overrides) }
// A sound id with a list holds several variants. Damaged recipes throw DataFileError naming the
// field; a sound may last at most 60 seconds.
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {
class DataReader;
}

namespace farmshop {

using SoundClips = std::map<std::string, std::vector<engine::ClipPtr>, std::less<>>;

struct SoundBank {
    static constexpr std::string_view FileName = "sounds.json";

    float musicFadeSeconds = 1.0f;
    float musicVolume = 0.5f;
    engine::ClipPtr music;
    engine::ClipPtr ambience;  // the farm's birdsong under everything; none when not given
    SoundClips sounds;

    static SoundBank Open(const std::filesystem::path& dataRoot);
    static SoundBank Read(const engine::DataReader& reader);
    // The first clip of the id, or null.
    engine::ClipPtr Clip(std::string_view id) const;
};

}  // namespace farmshop
