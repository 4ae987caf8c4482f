/*
 * Checks how a JSON music score becomes a synth recipe of timed notes. Read wraps pattern, section
 * and form fragments in a fixed header and returns the recipe, which ExpectNotes compares note by
 * note, in order. The tests of damaged scores expect a DataFileError whose text points at the
 * field. The last test renders the shipped tune and searches it for a repeating period.
 */
#include "services/core/MusicScore.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/GameFolders.h"
#include "engine/storage/DataFile.h"
#include "engine/storage/DataFileError.h"
#include "engine/storage/DataFolder.h"

namespace farmshop {
namespace {

// Four steps a bar, a quarter of a second each.
engine::SynthRecipe Read(const std::string& patterns,
                         const std::string& sections = R"({"s": ["p"]})",
                         const std::string& form = R"(["s"])") {
    // Instrument i has a volume of 0.5 and no release, so both values can be recognised on its
    // notes. The kick glides down 12 semitones, which is an octave, so its notes end at half their
    // starting frequency.
    const std::string text =
        R"({"Tempo": 120, "StepsPerBeat": 2, "BeatsPerBar": 2,
            "Instruments": {"i": {"Volume": 0.5, "Envelope": {"Release": 0}},
                            "kick": {"Glide": -12}},
            "Patterns": )" +
        patterns + R"(, "Sections": )" + sections + R"(, "Form": )" + form + "}";
    const engine::DataFile file = engine::DataFile::Parse(text, "sounds.json");
    return ReadMusicScore(file.Reader());
}

struct Heard {
    float start;
    float length;
    float frequency;
};

std::vector<Heard> Notes(const engine::SynthRecipe& recipe) {
    std::vector<Heard> heard;
    for (const engine::SynthNote& note : recipe.notes) {
        heard.push_back({note.start, note.length, note.frequency});
    }
    return heard;
}

void ExpectNotes(const engine::SynthRecipe& recipe, const std::vector<Heard>& expected) {
    const std::vector<Heard> heard = Notes(recipe);
    ASSERT_EQ(heard.size(), expected.size());
    for (std::size_t i = 0; i < heard.size(); ++i) {
        EXPECT_FLOAT_EQ(heard[i].start, expected[i].start) << "note " << i;
        EXPECT_FLOAT_EQ(heard[i].length, expected[i].length) << "note " << i;
        EXPECT_NEAR(heard[i].frequency, expected[i].frequency, 0.01f) << "note " << i;
    }
}

constexpr float kA4 = 440.0f;
constexpr float kA5 = 880.0f;
constexpr float kE5 = 659.255f;

TEST(MusicScore, StepsBecomeNotesHeldByDashesWithChordsAndRests) {
    const engine::SynthRecipe recipe =
        Read(R"({"p": {"Instrument": "i", "Steps": "A4 - . A4+E5 | - - A5 ."}})");
    // A dash lengthens the note before it by one step: A4 with one dash lasts 2 steps, 0.5 s. The
    // chord on the fourth step starts at 3 * 0.25 = 0.75 s, gives two notes and is held across the
    // bar line for 3 steps. A5 is the seventh step, so it starts at 1.5 s.
    ExpectNotes(recipe,
                {{0.0f, 0.5f, kA4}, {0.75f, 0.75f, kA4}, {0.75f, 0.75f, kE5}, {1.5f, 0.25f, kA5}});
    // Eight steps of 0.25 s: the closing rest counts toward the loop although no note sounds in
    // it.
    EXPECT_FLOAT_EQ(recipe.loopLength, 2.0f);
    EXPECT_FLOAT_EQ(recipe.notes[0].volume, 0.5f);
    EXPECT_EQ(recipe.notes[0].envelope.release, 0.0f);
}

TEST(MusicScore, SectionsStackPatternsAndRepeatTheShorterOnesInFormOrder) {
    const engine::SynthRecipe recipe = Read(
        R"({"long": {"Instrument": "i", "Steps": ["A4 . . .", "A5 . . ."]},
            "beat": {"Instrument": "kick", "Volume": 0.5, "Steps": ". . E5 ."}})",
        R"({"s": ["long", "beat"], "t": ["beat"]})", R"(["s", "t", "s"])");
    // Section s lasts 2 s, the length of its longer pattern, so the one-bar beat plays twice in
    // it, at 0.5 and 1.5 s. Section t has only the beat and lasts 1 s, so its note falls at 2.5 s
    // and the second s begins at 3 s. Notes are grouped by pattern within a section, not sorted by
    // start, which is why 1.0 comes before 0.5.
    ExpectNotes(recipe, {{0.0f, 0.25f, kA4},
                         {1.0f, 0.25f, kA5},
                         {0.5f, 0.25f, kE5},
                         {1.5f, 0.25f, kE5},
                         {2.5f, 0.25f, kE5},
                         {3.0f, 0.25f, kA4},
                         {4.0f, 0.25f, kA5},
                         {3.5f, 0.25f, kE5},
                         {4.5f, 0.25f, kE5}});
    EXPECT_FLOAT_EQ(recipe.loopLength, 5.0f);
    EXPECT_FLOAT_EQ(recipe.notes[2].volume, 0.5f);
    // The third note is the first one of the kick, so it carries the glide's end frequency; a note
    // without a glide has 0 there.
    EXPECT_NEAR(recipe.notes[2].endFrequency, kE5 / 2.0f, 0.01f);
    EXPECT_EQ(recipe.notes[0].endFrequency, 0.0f);
}

TEST(MusicScore, DamagedScoresNameTheField) {
    struct Case {
        std::string patterns;
        std::string sections;
        std::string form;
        std::string message;
    };
    const std::string one = R"({"p": {"Instrument": "i", "Steps": "A4 . . ."}})";
    const std::string s = R"({"s": ["p"]})";
    const std::string form = R"(["s"])";
    std::string longForm = R"(["s")";
    // One section is already in the text and the loop adds 180, so the form holds 181 sections of
    // one second each, just past the limit.
    for (int second = 1; second < 181; ++second) {
        longForm += R"(, "s")";
    }
    longForm += "]";
    // Messages count steps from 1 but array entries from 0, so a bad second step is step 2 while a
    // bad second section is Form[1]. The entries of a Steps array are parted like bars, so "A4 ."
    // followed by ". ." is reported as a bar line after step 2.
    const std::vector<Case> cases = {
        {R"({"p": {"Instrument": "i", "Steps": "A4 H4 . ."}})", s, form,
         "'Patterns.p.Steps': step 2: 'H4' is not a note"},
        {R"({"p": {"Instrument": "i", "Steps": "A4+ . . ."}})", s, form, "step 1"},
        {R"({"p": {"Instrument": "i", "Steps": "- A4 . ."}})", s, form,
         "step 1: '-' holds a note, but none sounds"},
        {R"({"p": {"Instrument": "i", "Steps": ". - A4 ."}})", s, form, "step 2: '-'"},
        {R"({"p": {"Instrument": "i", "Steps": "A4 . . . A4"}})", s, form,
         "5 steps; a pattern fills whole bars of 4 steps"},
        {R"({"p": {"Instrument": "i", "Steps": ""}})", s, form, "0 steps"},
        {R"({"p": {"Instrument": "i", "Steps": "A4 . | . . . ."}})", s, form,
         "a bar line after step 2, inside a bar of 4 steps"},
        {R"({"p": {"Instrument": "i", "Steps": ["A4 .", ". ."]}})", s, form,
         "a bar line after step 2"},
        {R"({"p": {"Instrument": "piano", "Steps": "A4 . . ."}})", s, form,
         "'Patterns.p.Instrument': no instrument 'piano'"},
        {R"({"p": {"Steps": "A4 . . ."}})", s, form, "'Patterns.p.Instrument'"},
        {R"({"p": {"Instrument": "i", "Volume": 3, "Steps": "A4 . . ."}})", s, form,
         "'Patterns.p.Volume'"},
        {one, R"({"s": ["q"]})", form, "'Sections.s[0]': no pattern 'q'"},
        {one, R"({"s": []})", form, "'Sections.s': a section needs at least one pattern"},
        {one, s, R"(["s", "x"])", "'Form[1]': no section 'x'"},
        {one, s, "[]", "'Form': the form needs at least one section"},
        {one, s, longForm, "'Form': the form plays 181 seconds; at most 180"},
    };
    for (const Case& c : cases) {
        try {
            Read(c.patterns, c.sections, c.form);
            ADD_FAILURE() << "accepted " << c.patterns << " " << c.sections << " " << c.form;
        } catch (const engine::DataFileError& error) {
            // Matching a part of the text lets a case give only the piece that identifies its
            // error.
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos)
                << error.what() << " (wanted " << c.message << ")";
        }
    }
}

TEST(MusicScore, DamagedTimingAndInstrumentsNameTheField) {
    // This tail is invalid too, as the form names a section that Sections lacks. A case therefore
    // passes only when the error in its head is reported ahead of the one in the tail.
    const std::string rest = R"("Patterns": {}, "Sections": {}, "Form": ["s"])";
    const std::vector<std::pair<std::string, std::string>> cases = {
        {R"("Tempo": 0, "StepsPerBeat": 2, "BeatsPerBar": 4, "Instruments": {"i": {}})", "Tempo"},
        {R"("Tempo": 120, "StepsPerBeat": 0, "BeatsPerBar": 4, "Instruments": {"i": {}})",
         "StepsPerBeat"},
        {R"("Tempo": 120, "StepsPerBeat": 2, "Instruments": {"i": {}})", "BeatsPerBar"},
        {R"("Tempo": 120, "StepsPerBeat": 2, "BeatsPerBar": 4, "Instruments": {})",
         "'Instruments': the music needs at least one instrument"},
        {R"("Tempo": 120, "StepsPerBeat": 2, "BeatsPerBar": 4,
            "Instruments": {"i": {"Waveform": "saw"}})",
         "'Instruments.i.Waveform': unknown waveform 'saw'"},
        {R"("Tempo": 120, "StepsPerBeat": 2, "BeatsPerBar": 4, "Instruments": {"i": {"Glide": 99}})",
         "'Instruments.i.Glide'"},
    };
    for (const auto& [head, message] : cases) {
        const engine::DataFile file =
            engine::DataFile::Parse("{" + head + ", " + rest + "}", "sounds.json");
        try {
            ReadMusicScore(file.Reader());
            ADD_FAILURE() << "accepted " << head;
        } catch (const engine::DataFileError& error) {
            EXPECT_NE(std::string(error.what()).find(message), std::string::npos)
                << error.what() << " (wanted " << message << ")";
        }
    }
}

// The shipped tune, rendered at a low rate to keep the test quick: the notes fall on the same
// samples at any rate, so a period would show at this one too.
TEST(MusicScore, ShippedTunePlaysOverAMinuteWithoutRepeatingItself) {
    const engine::DataFile file =
        engine::DataFile::Open(engine::ResolveDataRoot(GameFolders(), std::nullopt), "sounds.json");
    const engine::SynthRecipe tune = ReadMusicScore(file.Reader().Object("Music"));
    ASSERT_GE(tune.loopLength, 60.0f);
    constexpr int kRate = 8000;
    const std::vector<std::int16_t> samples = engine::Render(tune, kRate);
    const std::size_t size = samples.size();
    const auto minute = static_cast<std::size_t>(60 * kRate);
    // Compares the samples with themselves shifted by each period, wrapping at the end as a loop
    // does. The inner loop stops at the first difference, so i reaches size only if every sample
    // matches. An empty render fails as well, with i and size both 0. The search has to stay below
    // the full length, since a shift by the whole length matches trivially.
    for (std::size_t period = 1; period < minute; ++period) {
        std::size_t i = 0;
        while (i < size && samples[i] == samples[(i + period) % size]) {
            ++i;
        }
        ASSERT_LT(i, size) << "the tune repeats every " << period << " samples";
    }
}

}  // namespace
}  // namespace farmshop
