/*
 * Turns the score's JSON into one flat list of synthesiser notes with absolute times. Instruments
 * are read first, then patterns that point at them, then the form is walked section by section,
 * each pattern being copied out until its section is full. Positions stay whole steps until
 * AddPattern converts them to seconds. Every reader reports bad input through Fail, which does not
 * return, so the code after a check relies on it. The limits on notes, form length and sounding
 * time are checked before the recipe is returned.
 */
#include "services/core/MusicScore.h"

#include <fmt/format.h>

#include <cmath>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/storage/DataReader.h"
#include "services/core/SynthData.h"

namespace farmshop {
namespace {

// Bounds the cost of rendering: the seconds all notes sound, tails included, added up.
constexpr float kMostNoteSeconds = 3000.0f;
// Bounds the recipe's memory before the seconds can be added up.
constexpr std::size_t kMostNotes = 20000;

struct Timing {
    float stepSeconds;
    int stepsPerBar;
};

struct Instrument {
    engine::SynthNote sound;  // waveform, envelope and volume of every note it plays
    float glide = 0.0f;       // semitones each note slides over its length
};

// One pattern's notes, with starts in steps from the pattern's beginning and lengths in steps.
struct StepNote {
    int start;
    int steps;
    float frequency;
};

// The instrument is borrowed from the Instruments map, whose nodes do not move, so the pointer
// holds as long as that map lives. ReadSteps guarantees that steps is above zero and that notes
// are ordered by start; AddPattern needs both.
struct Pattern {
    const Instrument* instrument;
    float volume;
    int steps;
    std::vector<StepNote> notes;
};

using Instruments = std::map<std::string, Instrument, std::less<>>;
using Patterns = std::map<std::string, Pattern, std::less<>>;

// Each instrument's sound is a template: start, length and frequency stay at their defaults here
// and are filled in by AddPattern for every note played.
Instruments ReadInstruments(const engine::DataReader& reader) {
    Instruments instruments;
    for (const std::string& name : reader.Keys()) {
        const engine::DataReader entry = reader.Object(name);
        Instrument instrument;
        instrument.sound.waveform = ReadWaveform(entry, engine::Waveform::Sine);
        instrument.sound.envelope = ReadEnvelope(entry, instrument.sound.envelope);
        instrument.sound.volume = Level(entry, "Volume", 1.0f);
        instrument.glide = entry.Has("Glide") ? entry.FloatIn("Glide", -48.0f, 48.0f) : 0.0f;
        instruments.emplace(name, instrument);
    }
    if (instruments.empty()) {
        reader.Fail("the music needs at least one instrument");
    }
    return instruments;
}

// The step comes in counted from 0 and is reported counted from 1.
float ReadStepPitch(const engine::DataReader& steps, const std::string& name, int step) {
    const auto frequency = engine::NoteFrequency(name);
    if (!frequency) {
        steps.Fail(
            fmt::format("step {}: '{}' is not a note such as \"A4\", \"F#5\" or \"Bb3\", "
                        "a chord such as \"C4+E4+G4\", \"-\", \".\" or \"|\"",
                        step + 1, name));
    }
    return *frequency;
}

// The steps' text; a list of lines reads as its lines with bar lines between them.
std::string StepText(const engine::DataReader& steps) {
    // A line that already ends in "|" gives two bar lines in a row, which ReadSteps accepts. An
    // empty list gives empty text, which it rejects as 0 steps.
    if (!steps.Json().is_array()) {
        return steps.AsString();
    }
    std::string text;
    for (std::size_t i = 0; i < steps.Size(); ++i) {
        text += (i == 0 ? "" : " | ") + steps.At(i).AsString();
    }
    return text;
}

// Walks the tokens with count as the current step. With 8 steps to a bar, "E5 - G5 . C6+E6 - - -
// |" gives E5 at 0 for 2 steps, G5 at 2 for 1, and C6 and E6 at 4 for 4 each, with count ending at
// 8.
std::vector<StepNote> ReadSteps(const engine::DataReader& steps, int stepsPerBar, int& count) {
    std::vector<StepNote> notes;
    std::size_t sounding = 0;  // notes[sounding..] are the ones a "-" holds
    std::istringstream tokens(StepText(steps));
    std::string token;
    count = 0;
    while (tokens >> token) {
        if (token == "|") {
            // A bar line takes no step and leaves the sounding notes alone, so a "-" after it can
            // hold a note over from the bar before.
            if (count % stepsPerBar != 0) {
                steps.Fail(fmt::format("a bar line after step {}, inside a bar of {} steps", count,
                                       stepsPerBar));
            }
            continue;
        }
        if (token == "-") {
            // True at the very start and after a ".", where sounding has been moved to the end of
            // the list.
            if (sounding == notes.size()) {
                steps.Fail(fmt::format("step {}: '-' holds a note, but none sounds", count + 1));
            }
            for (std::size_t i = sounding; i < notes.size(); ++i) {
                ++notes[i].steps;
            }
        } else {
            // Moving the mark ends the previous notes. For a "." nothing is added behind it; for a
            // chord all its notes land behind it, so one "-" lengthens them together.
            sounding = notes.size();
            if (token != ".") {
                // Split by hand: getline would take "A4+" for a chord of one note.
                for (std::size_t from = 0, plus = 0; plus != std::string::npos; from = plus + 1) {
                    plus = token.find('+', from);
                    // For the last name plus is npos, and substr cuts the oversized count to the
                    // rest of the token.
                    const std::string name = token.substr(from, plus - from);
                    notes.push_back({count, 1, ReadStepPitch(steps, name, count)});
                }
            }
        }
        ++count;
    }
    if (count == 0 || count % stepsPerBar != 0) {
        steps.Fail(
            fmt::format("{} steps; a pattern fills whole bars of {} steps", count, stepsPerBar));
    }
    return notes;
}

Patterns ReadPatterns(const engine::DataReader& reader, const Instruments& instruments,
                      int stepsPerBar) {
    Patterns patterns;
    for (const std::string& name : reader.Keys()) {
        const engine::DataReader entry = reader.Object(name);
        const engine::DataReader instrumentName = entry.Child("Instrument");
        const auto instrument = instruments.find(instrumentName.AsString());
        if (instrument == instruments.end()) {
            instrumentName.Fail(
                fmt::format("no instrument '{}' in Music.Instruments", instrumentName.AsString()));
        }
        Pattern pattern{&instrument->second, Level(entry, "Volume", 1.0f), 0, {}};
        // pattern.steps is passed by reference and receives the step count, while the notes are
        // returned.
        pattern.notes = ReadSteps(entry.Child("Steps"), stepsPerBar, pattern.steps);
        patterns.emplace(name, std::move(pattern));
    }
    return patterns;
}

std::vector<const Pattern*> ReadSection(const engine::DataReader& section,
                                        const Patterns& patterns) {
    if (section.Size() == 0) {
        section.Fail("a section needs at least one pattern");
    }
    std::vector<const Pattern*> stack;
    for (std::size_t i = 0; i < section.Size(); ++i) {
        const engine::DataReader name = section.At(i);
        const auto found = patterns.find(name.AsString());
        if (found == patterns.end()) {
            name.Fail(fmt::format("no pattern '{}' in Music.Patterns", name.AsString()));
        }
        stack.push_back(&found->second);
    }
    return stack;
}

// Copies the pattern from firstStep until the section is full. In a section of 24 steps a pattern
// of 16 is placed at 0 and 16, and the second copy keeps only the notes that start before its step
// 8. A note that starts in time keeps its full length, even past the section's end.
void AddPattern(engine::SynthRecipe& recipe, const Pattern& pattern, const Timing& timing,
                int firstStep, int sectionSteps) {
    for (int repeat = 0; repeat < sectionSteps; repeat += pattern.steps) {
        for (const StepNote& note : pattern.notes) {
            // Notes are ordered by start, so the first one too late ends this copy. The size test
            // lets the list grow just past kMostNotes, which is what the caller checks for.
            if (repeat + note.start >= sectionSteps || recipe.notes.size() > kMostNotes) {
                break;
            }
            engine::SynthNote sound = pattern.instrument->sound;
            sound.start = static_cast<float>(firstStep + repeat + note.start) * timing.stepSeconds;
            sound.length = static_cast<float>(note.steps) * timing.stepSeconds;
            sound.frequency = note.frequency;
            if (pattern.instrument->glide != 0.0f) {
                // Twelve semitones double or halve the frequency: a glide of -24 gives a factor of
                // 0.25, so a note at 440 Hz ends at 110 Hz.
                sound.endFrequency = note.frequency * std::exp2(pattern.instrument->glide / 12.0f);
            }
            // Instrument and pattern volumes multiply: 0.5 and 0.8 give 0.4.
            sound.volume *= pattern.volume;
            recipe.notes.push_back(sound);
        }
    }
}

int SectionSteps(const std::vector<const Pattern*>& stack) {
    int steps = 0;
    for (const Pattern* pattern : stack) {
        steps = std::max(steps, pattern->steps);
    }
    return steps;
}

void CheckCost(const engine::DataReader& reader, const engine::SynthRecipe& recipe) {
    if (recipe.loopLength > LongestScore) {
        reader.Child("Form").Fail(fmt::format("the form plays {} seconds; at most {} are allowed",
                                              recipe.loopLength, LongestScore));
    }
    // Overlapping notes are counted separately: a chord of three notes, each 2 seconds long with a
    // release of 0.5, adds 7.5 seconds.
    float noteSeconds = 0.0f;
    for (const engine::SynthNote& note : recipe.notes) {
        noteSeconds += note.length + note.envelope.release;
    }
    if (noteSeconds > kMostNoteSeconds) {
        reader.Fail(fmt::format("the notes sound {} seconds in all, tails included; at most {}",
                                noteSeconds, kMostNoteSeconds));
    }
}

}  // namespace

engine::SynthRecipe ReadMusicScore(const engine::DataReader& reader) {
    const int stepsPerBeat = reader.IntIn("StepsPerBeat", 1, 16);
    // At tempo 112 with 2 steps per beat and 4 beats per bar, a step lasts 60 / 112 / 2, about
    // 0.268 seconds, and a bar has 8 steps.
    const Timing timing{
        60.0f / reader.FloatIn("Tempo", 30.0f, 300.0f) / static_cast<float>(stepsPerBeat),
        stepsPerBeat * reader.IntIn("BeatsPerBar", 1, 16)};
    const Instruments instruments = ReadInstruments(reader.Object("Instruments"));
    const Patterns patterns =
        ReadPatterns(reader.Object("Patterns"), instruments, timing.stepsPerBar);
    const engine::DataReader sections = reader.Object("Sections");
    const engine::DataReader form = reader.Array("Form");
    if (form.Size() == 0) {
        form.Fail("the form needs at least one section");
    }
    engine::SynthRecipe recipe;
    recipe.volume = Level(reader, "Volume", 1.0f);
    int step = 0;
    for (std::size_t i = 0; i < form.Size(); ++i) {
        const engine::DataReader name = form.At(i);
        // Sections are read as the form names them, so one that the form does not use is not
        // checked.
        if (!sections.Has(name.AsString())) {
            name.Fail(fmt::format("no section '{}' in Music.Sections", name.AsString()));
        }
        const auto stack = ReadSection(sections.Array(name.AsString()), patterns);
        const int sectionSteps = SectionSteps(stack);
        for (const Pattern* pattern : stack) {
            AddPattern(recipe, *pattern, timing, step, sectionSteps);
        }
        if (recipe.notes.size() > kMostNotes) {
            reader.Fail(fmt::format("the music plays more than {} notes", kMostNotes));
        }
        // Only whole steps are carried from section to section, so rounding errors in the seconds
        // do not add up over the form.
        step += sectionSteps;
        if (static_cast<float>(step) * timing.stepSeconds > LongestScore) {
            break;  // CheckCost names it; a long form stops adding notes here
        }
    }
    // Same expression as the test that leaves the loop early, so a form cut short there is sure to
    // exceed LongestScore in CheckCost.
    recipe.loopLength = static_cast<float>(step) * timing.stepSeconds;
    CheckCost(reader, recipe);
    return recipe;
}

}  // namespace farmshop
