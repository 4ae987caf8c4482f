/*
 * Checks how the sound table is read into a bank of rendered clips, one or more for each sound id,
 * plus the music. The shipped table is opened from the game's data folder and held to limits on
 * length, loudness and distinctness. The other tests hand small JSON texts to Parse, to check note
 * timing, variants and the errors for damaged recipes.
 */
#include "services/core/SoundBank.h"

#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/GameFolders.h"
#include "engine/storage/DataFile.h"
#include "engine/storage/DataFileError.h"
#include "engine/storage/DataFolder.h"
#include "services/core/AudioController.h"

namespace farmshop {
namespace {

// The shipped bank must hold exactly these ids, so a sound added to the table needs an entry here
// as well.
const char* const kSoundIds[] = {"ping",      "cCoin",       "cPCoin",     "drop",     "build",
                                 "pickup",    "purchase",    "upgrade",    "throw",    "gButton",
                                 "levelUp",   "nButton",     "pButton",    "siphon",   "xpSound",
                                 "sellSound", "vehicleHonk", "statsSound", "hireSound"};

// Gives 0 for a clip without samples. The lowest 16-bit sample, -32768, becomes 32768 as an int,
// which the upper bound in the shipped-table test rejects.
int Peak(const engine::AudioClip& clip) {
    int peak = 0;
    for (std::int16_t sample : clip.Samples()) {
        peak = std::max(peak, std::abs(static_cast<int>(sample)));
    }
    return peak;
}

// The smallest score the reader takes: one note of one bar.
constexpr const char* kMusic =
    R"("Music": {"Tempo": 120, "StepsPerBeat": 1, "BeatsPerBar": 1, "Instruments": {"i": {}},
                 "Patterns": {"p": {"Instrument": "i", "Steps": "A4"}},
                 "Sections": {"s": ["p"]}, "Form": ["s"]})";

// The parsed file is gone once this returns, so the bank has to own what it keeps.
SoundBank Parse(const std::string& text) {
    const engine::DataFile file = engine::DataFile::Parse(text, "sounds.json");
    return SoundBank::Read(file.Reader());
}

TEST(SoundBank, ShippedTableHasAShortAudibleClipForEverySoundTheGamePlays) {
    const SoundBank bank = SoundBank::Open(engine::ResolveDataRoot(GameFolders(), std::nullopt));
    std::set<std::vector<std::int16_t>> distinct;
    for (const char* id : kSoundIds) {
        ASSERT_TRUE(AudioController::IsKnownSound(id));
        ASSERT_TRUE(bank.sounds.contains(id)) << id;
        for (const engine::ClipPtr& clip : bank.sounds.at(id)) {
            EXPECT_GT(clip->Length(), 0.03f) << clip->Name();
            EXPECT_LT(clip->Length(), 1.2f) << clip->Name();
            // The peak must exceed a fifth of full scale, 6553, so a nearly silent clip fails.
            EXPECT_GT(Peak(*clip), 32767 / 5) << clip->Name();
            EXPECT_LE(Peak(*clip), 32767) << clip->Name();
            distinct.insert(clip->Samples());
        }
    }
    EXPECT_EQ(bank.sounds.size(), std::size(kSoundIds));
    EXPECT_GE(bank.sounds.at("cCoin").size(), 2u);
    // Nineteen sounds with one clip each give 19, and each further variant of the two coin sounds
    // adds one: 2 and 3 variants would make 19 + 1 + 2 = 22. Clips with equal samples collapse in
    // the set and leave the count short. A second variant for another sound also breaks the sum,
    // which then needs a new term.
    EXPECT_EQ(distinct.size(),
              19u + bank.sounds.at("cCoin").size() - 1 + bank.sounds.at("cPCoin").size() - 1);

    ASSERT_NE(bank.music, nullptr);
    EXPECT_GE(bank.music->Length(), 60.0f);
    EXPECT_GT(Peak(*bank.music), 32767 / 5);
}

TEST(SoundBank, NotesWithoutAStartFollowThePreviousOne) {
    const SoundBank bank = Parse(std::string(R"({"SampleRate": 8000, )") + kMusic + R"(,
        "Sounds": {"ping": {"Envelope": {"Release": 0},
                            "Notes": [{"Note": "A4", "Length": 0.2}, {"Note": "E5", "Length": 0.3},
                                      {"Note": "A5", "Start": 0.1, "Length": 0.1}]}}})");
    // A4 ends at 0.2 s, and E5 follows it and ends at 0.5 s. A5 has its own start and is over by
    // 0.2 s, so the latest end sets the length: 0.5 s at 8000 samples a second is 4000.
    EXPECT_EQ(bank.Clip("ping")->Samples().size(), 4000u);
    EXPECT_EQ(bank.Clip("ping")->SampleRate(), 8000);
    EXPECT_EQ(bank.Clip("drop"), nullptr);
}

TEST(SoundBank, VariantsBecomeSeveralClips) {
    const SoundBank bank = Parse(std::string("{") + kMusic + R"(,
        "Sounds": {"cCoin": [{"Notes": [{"Note": "B5"}]}, {"Notes": [{"Note": "C6"}]}]}})");
    ASSERT_EQ(bank.sounds.at("cCoin").size(), 2u);
    EXPECT_EQ(bank.sounds.at("cCoin")[1]->Name(), "cCoin[1]");
}

TEST(SoundBank, DamagedRecipesNameTheField) {
    // A length of -1 is outside the range of 0 to 60, while 0 is inside it and gets its own
    // message. The note that starts at 59 and lasts 5 fails on its end, 64 seconds.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {R"("ping": {"Notes": [{"Note": "H4"}]})", "'Sounds.ping.Notes[0].Note'"},
        {R"("ping": {"Notes": [{"Note": "A4", "Length": 0}]})", "a note needs a length above 0"},
        {R"("ping": {"Notes": [{"Note": "A4", "Length": -1}]})", "expected 0 to 60 seconds"},
        {R"("ping": {"Waveform": "saw", "Notes": [{"Note": "A4"}]})", "unknown waveform 'saw'"},
        {R"("ping": {"Notes": []})", "a sound needs at least one note"},
        {R"("ping": {"Notes": [{"Note": "A4", "Start": 59, "Length": 5}]})", "at most 60"},
        {R"("ping": {"Volume": 2, "Notes": [{"Note": "A4"}]})", "expected a level from 0 to 1"},
        {R"("ping": {"Envelope": {"Sustain": -0.5}, "Notes": [{"Note": "A4"}]})", "Sustain"},
        {R"("ping": 5)", "expected an object"},
        {R"("cCoin": [])", "at least one recipe"},
    };
    for (const auto& [sound, message] : cases) {
        // Valid music goes into every case so that the sound is the only thing left to complain
        // about.
        const std::string text = std::string("{") + kMusic + R"(, "Sounds": {)" + sound + "}}";
        try {
            Parse(text);
            ADD_FAILURE() << "accepted " << sound;
        } catch (const engine::DataFileError& error) {
            EXPECT_NE(std::string(error.what()).find(message), std::string::npos)
                << error.what() << " (wanted " << message << ")";
        }
    }
    EXPECT_THROW(Parse(std::string(R"({"SampleRate": 100, )") + kMusic + R"(, "Sounds": {}})"),
                 engine::DataFileError);
    // The music is left out here, which the reader does not accept.
    EXPECT_THROW(Parse(R"({"Sounds": {}})"), engine::DataFileError);
    for (const char* music : {R"("MusicVolume": 1.5)", R"("MusicFadeSeconds": -1)"}) {
        EXPECT_THROW(Parse(std::string("{") + music + ", " + kMusic + R"(, "Sounds": {}})"),
                     engine::DataFileError)
            << music;
    }
}

}  // namespace
}  // namespace farmshop
