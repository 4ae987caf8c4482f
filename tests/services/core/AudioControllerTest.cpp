/*
 * Checks the audio controller against a null device that records what was started and how loud, so
 * no sound hardware is needed. The fixture puts the device into the world's audio system, and
 * MakeController adds a fully configured controller whose mute switches live in an in-memory
 * store. Tests call Init themselves, after any stored values are in place, then move time with Run
 * and read the sources, the device's record and the controller's play counts.
 */
#include "services/core/AudioController.h"

#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/storage/PreferenceStore.h"

namespace farmshop {
namespace {

constexpr float kFrame = 0.1f;

// The length is turned into samples at 1000 a second, so the default 0.2 s gives 200 samples. The
// constant value 100 keeps the clip from being digital silence.
engine::ClipPtr MakeClip(std::string name, float seconds = 0.2f) {
    return engine::AudioClip::Make(
        std::move(name), 1000,
        std::vector<std::int16_t>(static_cast<std::size_t>(seconds * 1000), 100));
}

// A controller on a null device with one clip per sound id, three coin variants and a tune.
class AudioControllerTest : public testing::Test {
protected:
    AudioControllerTest() {
        auto null = std::make_unique<engine::NullAudioDevice>();
        // The raw pointer is taken before the move, because the audio system owns the device from
        // then on. It is for looking only and must not be deleted here.
        device = null.get();
        world.Module<engine::AudioSystem>().UseDevice(std::move(null));
    }

    AudioController& MakeController() {
        // Init is left to the caller, so a test can first store mute values or look at a
        // controller that has not started its music.
        AudioController& controller =
            world.CreateGameObject("Audio").AddComponent<AudioController>(store);
        AudioController::Settings settings;
        // With these two values the music climbs from 0 to 0.6 in one second, so it stands at 0.3
        // after half a second.
        settings.fadeSpeed = 1.0f;
        settings.maxMusicVolume = 0.6f;
        settings.gamePlayBGM = MakeClip("tune", 30.0f);
        for (const char* id : {"ping", "cPCoin", "drop", "build", "pickup", "purchase", "upgrade",
                               "throw", "gButton", "levelUp", "nButton", "pButton", "siphon",
                               "xpSound", "sellSound", "vehicleHonk", "statsSound", "hireSound"}) {
            settings.sounds[id] = {MakeClip(id)};
        }
        // The one id with several clips, named apart so that the device's record shows which
        // variant was drawn.
        settings.sounds["cCoin"] = {MakeClip("coin0"), MakeClip("coin1"), MakeClip("coin2")};
        controller.Configure(std::move(settings));
        return controller;
    }
    void Run(float seconds) {
        // Adding 0.1f repeatedly drifts a little, and the margin keeps that from adding or losing
        // a frame: Run(0.5f) ticks at t = 0, 0.1, 0.2, 0.3 and 0.4, then stops.
        for (float t = 0.0f; t < seconds - 1e-4f; t += kFrame) {
            world.Tick(kFrame);
        }
    }
    int Played(const AudioController& controller, const std::string& id) const {
        // An id that was never counted has no entry in the map, and reads as 0.
        auto found = controller.SoundsPlayed().find(id);
        return found == controller.SoundsPlayed().end() ? 0 : found->second;
    }

    engine::World world;
    engine::PreferenceStore store = engine::PreferenceStore::InMemory();
    engine::NullAudioDevice* device = nullptr;
};

TEST_F(AudioControllerTest, FirstRunHasBothOnAndSwitchesStoreOneWhenMuted) {
    AudioController& audio = MakeController();
    audio.Init();
    EXPECT_TRUE(audio.IsMusicOn());
    EXPECT_TRUE(audio.IsSoundOn());

    audio.MuteMusicSwitch();
    EXPECT_FALSE(audio.IsMusicOn());
    // The stored number runs against its key's name: 1 means muted and 0 means on. The fallback of
    // -1 tells a missing key from a stored 0.
    EXPECT_EQ(store.GetInt("MusicOn", -1), 1);
    // Muting the music writes its own key only, so the sound key is still absent.
    EXPECT_FALSE(store.HasKey("SoundOn"));
    audio.MuteSoundsSwitch();
    EXPECT_FALSE(audio.IsSoundOn());
    EXPECT_EQ(store.GetInt("SoundOn", -1), 1);

    audio.MuteMusicSwitch();
    audio.MuteSoundsSwitch();
    EXPECT_EQ(store.GetInt("MusicOn", -1), 0);
    EXPECT_EQ(store.GetInt("SoundOn", -1), 0);
    EXPECT_TRUE(audio.IsMusicOn());
    EXPECT_TRUE(audio.IsSoundOn());
}

TEST_F(AudioControllerTest, InitMutesWhatTheStoreSaysIsMuted) {
    struct Case {
        int musicOn, soundOn;
        bool musicPlays, soundPlays;
    };
    // All four combinations are tried, so a controller that mixed up the two keys would fail on
    // {1, 0} or {0, 1}. Each round makes a new controller, since the stored values are to be
    // picked up by Init.
    for (const Case& c : {Case{0, 0, true, true}, Case{1, 0, false, true}, Case{0, 1, true, false},
                          Case{1, 1, false, false}}) {
        store.SetInt("MusicOn", c.musicOn);
        store.SetInt("SoundOn", c.soundOn);
        AudioController& audio = MakeController();
        audio.Init();
        EXPECT_EQ(audio.IsMusicOn(), c.musicPlays);
        EXPECT_EQ(audio.IsSoundOn(), c.soundPlays);
        EXPECT_EQ(audio.MusicSource().Mute(), !c.musicPlays);
        EXPECT_EQ(audio.SoundSource().Mute(), !c.soundPlays);
    }
}

TEST_F(AudioControllerTest, InitFadesTheMusicInToItsMaximum) {
    AudioController& audio = MakeController();
    audio.Init();
    EXPECT_TRUE(audio.MusicSource().IsPlaying());
    EXPECT_EQ(device->Started().back().clip, "tune");
    Run(0.5f);
    EXPECT_NEAR(audio.MusicSource().Volume(), 0.3f, 1e-4f);
    Run(0.5f);
    EXPECT_NEAR(audio.MusicSource().Volume(), 0.6f, 1e-4f);

    // The adjusted level becomes the new target: after the volume is forced to 0, StartMusic fades
    // back to 0.2 and not to the configured 0.6.
    audio.AdjustMusicVolume(0.2f);
    Run(1.0f);
    EXPECT_NEAR(audio.MusicSource().Volume(), 0.2f, 1e-4f);
    audio.MusicSource().SetVolume(0.0f);
    audio.StartMusic();
    Run(1.0f);
    EXPECT_NEAR(audio.MusicSource().Volume(), 0.2f, 1e-4f);
}

TEST_F(AudioControllerTest, SoundsPlayTheirClipOverlappingEarlierOnes) {
    AudioController& audio = MakeController();
    audio.Init();
    audio.StartSound("drop");
    audio.StartSound("levelUp");
    EXPECT_EQ(audio.SoundSource().OneShotCount(), 2u);
    // The device lists starts in order, so the last two entries are the two sounds, and the tune
    // that Init started comes before them.
    EXPECT_EQ(device->Started()[device->Started().size() - 2].clip, "drop");
    EXPECT_EQ(device->Started().back().clip, "levelUp");
    EXPECT_EQ(Played(audio, "drop"), 1);

    audio.StopSounds();
    EXPECT_EQ(audio.SoundSource().OneShotCount(), 0u);
    // Music plays on a source of its own, so stopping the sounds leaves it running.
    EXPECT_TRUE(audio.MusicSource().IsPlaying());
}

TEST_F(AudioControllerTest, CoinDrawsOneOfItsClipsAtRandom) {
    AudioController& audio = MakeController();
    std::set<std::string> heard;
    // If the three clips are equally likely, the chance that 60 draws miss one of them is about 3
    // * (2/3)^60, below one in a billion, so the random draw does not make this test flaky.
    for (int i = 0; i < 60; ++i) {
        audio.StartSound("cCoin");
        heard.insert(device->Started().back().clip);
    }
    EXPECT_EQ(heard, (std::set<std::string>{"coin0", "coin1", "coin2"}));
    EXPECT_EQ(Played(audio, "cCoin"), 60);
}

TEST_F(AudioControllerTest, UnknownIdsPlayNothingAndReportNothing) {
    AudioController& audio = MakeController();
    const std::uint64_t starts = device->StartCount();
    engine::LogCapture log;
    // Near misses of real ids: another letter case, a part of a name and a trailing space. Ids
    // must match exactly.
    for (const char* id : {"", "Ping", "coin", "ping ", "music"}) {
        audio.StartSound(id);
    }
    EXPECT_EQ(device->StartCount(), starts);
    EXPECT_TRUE(audio.SoundsPlayed().empty());
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(AudioControllerTest, MutedSoundPlaysSilentlyAndIsNotCounted) {
    AudioController& audio = MakeController();
    audio.Init();
    audio.MuteSoundsSwitch();
    audio.StartSound("siphon");
    EXPECT_EQ(device->Started().back().clip, "siphon");
    // Muting does not stop the clip from being started. It reaches the device with no gain, and
    // only the count leaves it out.
    EXPECT_EQ(device->Started().back().gain, 0.0f);
    EXPECT_EQ(Played(audio, "siphon"), 0);
}

TEST_F(AudioControllerTest, WithoutClipsSoundsAreCountedButSilent) {
    // Configure is not called here, so the id has to be known without any clip, and counting must
    // not depend on a clip being there.
    AudioController& audio = world.CreateGameObject("Audio").AddComponent<AudioController>(store);
    audio.Init();
    audio.StartSound("pickup");
    EXPECT_EQ(Played(audio, "pickup"), 1);
    EXPECT_TRUE(device->Voices().empty());
}

TEST_F(AudioControllerTest, ConfigureNamesTheSoundsThatHaveNoClip) {
    AudioController& audio = world.CreateGameObject("Audio").AddComponent<AudioController>(store);
    AudioController::Settings settings;
    // Leaves out drop and hireSound altogether. Clearing cPCoin further down adds the other case,
    // an id that is present with an empty list, and both must be named in the same warning.
    for (const char* id : {"ping", "cCoin", "cPCoin", "build", "pickup", "purchase", "upgrade",
                           "throw", "gButton", "levelUp", "nButton", "pButton", "siphon", "xpSound",
                           "sellSound", "vehicleHonk", "statsSound"}) {
        settings.sounds[id] = {MakeClip(id)};
    }
    settings.sounds["cPCoin"].clear();
    // Capturing starts before Configure, because that call is what logs the warning.
    engine::LogCapture log;
    audio.Configure(std::move(settings));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                             "AudioController has no clip for cPCoin, drop, hireSound: they play "
                             "silently (add them to data/sounds.json)"));
}

}  // namespace
}  // namespace farmshop
