/*
 * Builds the clips from the sound recipes: Read settles the sample rate first, since every clip
 * needs it, then makes the music, the optional ambience and the variants of each sound id.
 * ReadRecipe passes its waveform and envelope down as defaults and ReadNote overrides them per
 * note. Bad values end the read through Fail, so a bank is returned only when every recipe was
 * accepted.
 */
#include "services/core/SoundBank.h"

#include <fmt/format.h>

#include "engine/audio/Synth.h"
#include "engine/storage/DataFile.h"
#include "engine/storage/DataReader.h"
#include "services/core/MusicScore.h"
#include "services/core/SynthData.h"

namespace farmshop {
namespace {

// Defaults carry the recipe's waveform and envelope. A length left out falls back to SynthNote's
// own default, as ReadRecipe does not set one.
engine::SynthNote ReadNote(const engine::DataReader& reader, const engine::SynthNote& defaults,
                           float previousEnd) {
    engine::SynthNote note = defaults;
    note.frequency = ReadPitch(reader.Child("Note"));
    if (const auto to = reader.Find("To")) {
        note.endFrequency = ReadPitch(*to);
    }
    note.start = Seconds(reader, "Start", previousEnd);
    note.length = Seconds(reader, "Length", defaults.length);
    if (note.length <= 0.0f) {
        reader.Child("Length").Fail("a note needs a length above 0");
    }
    note.volume = Level(reader, "Volume", 1.0f);
    note.waveform = ReadWaveform(reader, defaults.waveform);
    note.envelope = ReadEnvelope(reader, defaults.envelope);
    return note;
}

engine::SynthRecipe ReadRecipe(const engine::DataReader& reader) {
    engine::SynthNote defaults;
    defaults.waveform = ReadWaveform(reader, engine::Waveform::Sine);
    defaults.envelope = ReadEnvelope(reader, defaults.envelope);
    engine::SynthRecipe recipe;
    // The recipe's volume is kept apart from the notes', which start from 1 and do not inherit it.
    recipe.volume = Level(reader, "Volume", 1.0f);
    recipe.loopLength = Seconds(reader, "LoopLength", 0.0f);
    const engine::DataReader notes = reader.Array("Notes");
    if (notes.Size() == 0) {
        notes.Fail("a sound needs at least one note");
    }
    float previousEnd = 0.0f;
    for (std::size_t i = 0; i < notes.Size(); ++i) {
        recipe.notes.push_back(ReadNote(notes.At(i), defaults, previousEnd));
        // The release is left out, so the next note starts while this one's tail still rings. Two
        // notes of 0.1 and 0.2 seconds without a "Start" begin at 0 and 0.1, and a third would
        // begin at 0.3. After a note with its own "Start", the next follows that note, even if an
        // earlier one ends later.
        previousEnd = recipe.notes.back().start + recipe.notes.back().length;
    }
    if (engine::RecipeLength(recipe) > LongestSound) {
        reader.Fail(fmt::format("the sound lasts {} seconds; at most {} are allowed",
                                engine::RecipeLength(recipe), LongestSound));
    }
    return recipe;
}

engine::ClipPtr MakeClip(const engine::DataReader& reader, std::string name, int sampleRate) {
    return engine::AudioClip::Synthesize(std::move(name), sampleRate, ReadRecipe(reader));
}

std::vector<engine::ClipPtr> MakeVariants(const engine::DataReader& reader, const std::string& id,
                                          int sampleRate) {
    if (!reader.Json().is_array()) {
        // A single recipe keeps the bare id as its clip name; variants in a list are numbered from
        // 0, as in "cCoin[0]" and "cCoin[1]".
        return {MakeClip(reader, id, sampleRate)};
    }
    if (reader.Size() == 0) {
        reader.Fail("a list of variants needs at least one recipe");
    }
    std::vector<engine::ClipPtr> clips;
    for (std::size_t i = 0; i < reader.Size(); ++i) {
        clips.push_back(MakeClip(reader.At(i), fmt::format("{}[{}]", id, i), sampleRate));
    }
    return clips;
}

}  // namespace

SoundBank SoundBank::Open(const std::filesystem::path& dataRoot) {
    const engine::DataFile file = engine::DataFile::Open(dataRoot, FileName);
    return Read(file.Reader());
}

SoundBank SoundBank::Read(const engine::DataReader& reader) {
    const int sampleRate = reader.Int("SampleRate", engine::SynthSampleRate);
    if (sampleRate < 8000 || sampleRate > 48000) {
        reader.Child("SampleRate").Fail(fmt::format("expected 8000 to 48000, got {}", sampleRate));
    }
    SoundBank bank;
    bank.musicFadeSeconds = Seconds(reader, "MusicFadeSeconds", bank.musicFadeSeconds);
    bank.musicVolume = Level(reader, "MusicVolume", bank.musicVolume);
    bank.music =
        engine::AudioClip::Synthesize("music", sampleRate, ReadMusicScore(reader.Object("Music")));
    if (reader.Has("Ambience")) {
        bank.ambience = MakeClip(reader.Child("Ambience"), "ambience", sampleRate);
    }
    const engine::DataReader sounds = reader.Object("Sounds");
    for (const std::string& id : sounds.Keys()) {
        bank.sounds.emplace(id, MakeVariants(sounds.Child(id), id, sampleRate));
    }
    return bank;
}

engine::ClipPtr SoundBank::Clip(std::string_view id) const {
    // The map's std::less<> compares a string_view directly, so no temporary string is needed.
    auto found = sounds.find(id);
    return found == sounds.end() || found->second.empty() ? nullptr : found->second.front();
}

}  // namespace farmshop
