/*
 * Checks the audio service through a null device, from volume conversion and mixer routing to the
 * life of its entries. Playing or preparing a clip returns an id, and the entry behind it is
 * looked up again by that id. World ticks drive the fades and remove entries that have ended,
 * returning their sources to a pool. A lookup giving null after a tick is therefore how the tests
 * see that an entry is gone. Music and sounds are held apart, with different rules for pausing,
 * replacing and scene changes.
 */
#include "services/core/AudioService.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace farmshop {
namespace {

constexpr float kFrame = 0.1f;

// A sample count of seconds times 1000, so the 0.3 s coin has 300 samples and ends within four
// frames, while the 10 s tunes outlast the fades tested here.
engine::ClipPtr MakeClip(const char* name, float seconds) {
    return engine::AudioClip::Make(
        name, 1000, std::vector<std::int16_t>(static_cast<std::size_t>(seconds * 1000), 100));
}

// The fade-in and fade-out lengths differ on purpose: a cross-fade then shows a different volume
// on each side, and a mix-up of the two cannot pass.
AudioServiceConfig Config() {
    AudioServiceConfig config;
    config._minRandomPitch = 0.8f;
    config._maxRandomPitch = 1.2f;
    config._defaultMusicFadeInSeconds = 1.0f;
    config._defaultMusicFadeOutSeconds = 0.5f;
    return config;
}

// A service on a world with a null device, music and sound clips, and a scene to load.
class AudioServiceTest : public testing::Test {
protected:
    AudioServiceTest() {
        auto null = std::make_unique<engine::NullAudioDevice>();
        device = null.get();
        audio.UseDevice(std::move(null));
        // The scenes build nothing. They exist so that loading one can be watched for its effect
        // on playing audio.
        world.RegisterScene({"Game", [](engine::World&, engine::Scene&) {}});
        world.RegisterScene({"Overlay", [](engine::World&, engine::Scene&) {}});
    }

    void Run(float seconds) {
        for (float t = 0.0f; t < seconds - 1e-4f; t += kFrame) {
            world.Tick(kFrame);
        }
    }

    // Members are built in this order, and the service needs the audio system, which needs the
    // world.
    engine::World world;
    engine::AudioSystem& audio = world.Module<engine::AudioSystem>();
    engine::NullAudioDevice* device = nullptr;
    AudioService service{audio, Config()};
    engine::ClipPtr tune = MakeClip("tune", 10.0f);
    engine::ClipPtr other = MakeClip("other", 10.0f);
    engine::ClipPtr coin = MakeClip("coin", 0.3f);
};

TEST(AudioServiceVolume, ConvertsWithNaturalLogarithmsAndSilenceAtMinus144) {
    // The factor is 20 on the natural logarithm: 20 * ln(0.5) = -13.8629, where the usual base 10
    // would give -6.02. Zero has no logarithm, so it is given the fixed floor of -144.
    const std::vector<std::pair<float, float>> cases = {
        {0.0f, -144.0f}, {1.0f, 0.0f}, {0.5f, -13.8629f}, {0.1f, -46.0517f}};
    for (const auto& [linear, decibels] : cases) {
        EXPECT_NEAR(AudioService::LinearToDecibel(linear), decibels, 1e-3f) << linear;
        EXPECT_NEAR(AudioService::DecibelToLinear(decibels), linear, 1e-5f) << decibels;
    }
    // The formula alone would give e^(-10), about 0.00005, so the exact 0 shows that values under
    // the floor are cut off.
    EXPECT_EQ(AudioService::DecibelToLinear(-200.0f), 0.0f);
}

TEST_F(AudioServiceTest, VolumesGoThroughTheMixerParameters) {
    service.SetSfxVolume(0.0f);
    float decibels = 0.0f;
    ASSERT_TRUE(audio.Mixer().GetFloat("SFXVolume", decibels));
    EXPECT_EQ(decibels, -144.0f);
    EXPECT_EQ(service.SfxVolume(), 0.0f);

    service.SetMusicVolume(0.5f);
    ASSERT_TRUE(audio.Mixer().GetFloat("MusicVolume", decibels));
    EXPECT_NEAR(decibels, -13.8629f, 1e-3f);
    EXPECT_NEAR(service.MusicVolume(), 0.5f, 1e-5f);
    // Setting the two group volumes leaves the global one at full.
    EXPECT_EQ(service.GlobalVolume(), 1.0f);
}

TEST_F(AudioServiceTest, EntriesPlayThroughTheirMixerGroups) {
    // The mixer reads its parameters as true decibels, so a linear 0.5 set through the service
    // is heard at 10^(-13.86/20), about 0.2.
    service.SetSfxVolume(0.5f);
    service.PlaySfx(coin);
    EXPECT_NEAR(device->Started().back().gain, 0.2026f, 1e-3f);
    // The music group was not turned down, so the same device plays this entry at full gain.
    service.PlayMusic(tune, 1.0f, 0.0f);
    EXPECT_NEAR(device->Started().back().gain, 1.0f, 1e-5f);
}

TEST(AudioServiceMixer, ReportsMissingGroupsAndParameters) {
    engine::World world;
    // A mixer with a master group and nothing else the service looks for. It is declared before
    // the service because the configuration holds a plain pointer to it.
    engine::AudioMixer bare({{"Master", "", ""}});
    AudioServiceConfig config;
    config._audioMixer = &bare;
    engine::LogCapture log;
    AudioService service(world.Module<engine::AudioSystem>(), config);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "The audio mixer has no group 'MasterMusic'; its audio plays through "
                             "the master group"));
    // A parameter that cannot be read counts as volume 0, and each failed read is logged by name.
    EXPECT_EQ(service.GlobalVolume(), 0.0f);
    EXPECT_EQ(service.SfxVolume(), 0.0f);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Get MasterVolume failed"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Get SFXVolume failed"));
}

TEST_F(AudioServiceTest, SoundWithoutFadeInStartsAtFullVolume) {
    // After the clip come three flags, then the two ends of the pitch range, the volume, and the
    // fade-in and fade-out seconds. The second flag returns an entry already playing the clip, and
    // the third keeps the sound when the scene is replaced.
    const AudioId id = service.PlaySfx(coin, false, false, false, {}, {}, 0.7f, 0.0f);
    EXPECT_FLOAT_EQ(service.GetSfx(id)->Volume(), 0.7f);
    EXPECT_FLOAT_EQ(device->Started().back().gain, 0.7f);
}

TEST_F(AudioServiceTest, FadeInReachesTheVolumeAfterItsSecondsOfUnscaledTime) {
    // Game time stands still, so the volume can only rise if fades run on unscaled time. The rise
    // is linear: one of two seconds gives half of 0.8, which is 0.4.
    world.GetTime().SetTimeScale(0.0f);
    const AudioId id = service.PlaySfx(tune, true, false, false, {}, {}, 0.8f, 2.0f);
    std::shared_ptr<Audio> entry = service.GetSfx(id);
    EXPECT_EQ(entry->Volume(), 0.0f);
    Run(1.0f);
    EXPECT_NEAR(entry->Volume(), 0.4f, 1e-4f);
    EXPECT_NEAR(device->Voices().front().gain, 0.4f, 1e-4f);
    Run(1.0f);
    EXPECT_NEAR(entry->Volume(), 0.8f, 1e-4f);
    // One more second after the end of the fade makes sure the volume does not overshoot its
    // target.
    Run(1.0f);
    EXPECT_NEAR(entry->Volume(), 0.8f, 1e-4f);
}

TEST_F(AudioServiceTest, PlayingTheMusicThatPlaysFadesItOutInsteadOfRestarting) {
    const AudioId id = service.PlayMusic(tune, 1.0f, 0.0f, 0.5f);
    Run(1.0f);
    // Asking by id for music that is already playing acts as a switch-off. With a fade-out of 0.5
    // s the volume is 1 - 0.3 / 0.5 = 0.4 after 0.3 s, and the entry is gone after 0.6 s.
    service.PlayMusic(id);
    EXPECT_TRUE(service.GetMusic(id)->IsStopping());
    EXPECT_EQ(device->StartCount(), 1u);
    Run(0.3f);
    EXPECT_NEAR(service.GetMusic(id)->Volume(), 0.4f, 1e-4f);
    Run(0.3f);
    EXPECT_EQ(service.GetMusic(id), nullptr);
    EXPECT_TRUE(device->Voices().empty());
}

TEST_F(AudioServiceTest, NewMusicCrossFadesFromTheOld) {
    const AudioId first = service.PlayMusic(tune);
    Run(1.0f);
    const AudioId second = service.PlayMusic(other);
    EXPECT_TRUE(service.GetMusic(first)->IsStopping());
    EXPECT_TRUE(service.GetMusic(second)->IsPlaying());
    // Both fades run at once with the configured lengths: the old tune has done 0.3 of 0.5 s and
    // stands at 0.4, the new one 0.3 of 1 s and stands at 0.3.
    Run(0.3f);
    EXPECT_NEAR(service.GetMusic(first)->Volume(), 0.4f, 1e-4f);
    EXPECT_NEAR(service.GetMusic(second)->Volume(), 0.3f, 1e-4f);
    Run(0.7f);
    EXPECT_EQ(service.GetMusic(first), nullptr);
    EXPECT_NEAR(service.GetMusic(second)->Volume(), 1.0f, 1e-4f);
}

TEST_F(AudioServiceTest, PausedMusicIsStoppedAndTheRequestedOneRestarts) {
    const AudioId id = service.PlayMusic(tune, 1.0f, 0.0f);
    Run(0.5f);
    service.PauseAllMusic();
    // A paused entry is not playing, yet updates must not take it for a finished one and remove
    // it.
    Run(0.5f);
    ASSERT_NE(service.GetMusic(id), nullptr);
    EXPECT_TRUE(service.GetMusic(id)->IsPaused());
    service.PlayMusic(id);
    EXPECT_TRUE(service.GetMusic(id)->IsPlaying());
    // The second start on the device shows that paused music begins anew, unlike a paused sound,
    // which continues.
    EXPECT_EQ(device->StartCount(), 2u);
}

TEST_F(AudioServiceTest, DuplicateOfAPlayingSoundReturnsItWithoutRestarting) {
    const AudioId first = service.PlaySfx(tune, false, true);
    Run(0.5f);
    const AudioId again = service.PlaySfx(tune, false, true);
    EXPECT_EQ(again, first);
    EXPECT_EQ(device->StartCount(), 1u);
    // The position is still 0.5 s, so the running sound was handed back untouched. Without the
    // flag, the call below gets its own entry and a second start.
    EXPECT_NEAR(service.GetSfx(first)->GetAudioSource()->Time(), 0.5f, 1e-3f);

    const AudioId separate = service.PlaySfx(tune, false, false);
    EXPECT_NE(separate, first);
    EXPECT_EQ(device->StartCount(), 2u);
}

TEST_F(AudioServiceTest, DuplicateOfAStoppingSoundMakesANewEntry) {
    const AudioId first = service.PlaySfx(tune, false, true, false, {}, {}, 1.0f, 0.0f, 1.0f);
    // The one-second fade-out keeps the entry present but stopping when the next request arrives.
    // Sharing it would hand the caller a sound about to vanish.
    service.GetSfx(first)->StartFadeOut();
    const AudioId again = service.PlaySfx(tune, false, true);
    EXPECT_NE(again, first);
}

TEST_F(AudioServiceTest, FinishedEntriesAreRemovedAndTheirSourcesReused) {
    int finished = 0;
    const AudioId id = service.PlaySfx(coin);
    // Subscribed before time moves, since the entry is removed during Run and can no longer be
    // looked up afterwards.
    service.GetSfx(id)->AudioFinished.Subscribe([&finished] { ++finished; });
    Run(0.5f);
    EXPECT_EQ(service.GetSfx(id), nullptr);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(service.PooledSourceCount(), 1u);
    const std::size_t sources = audio.SourceCount();

    // The pooled source is taken instead of a new one, so the pool empties while the total number
    // of sources stays the same.
    service.PlaySfx(coin);
    EXPECT_EQ(service.PooledSourceCount(), 0u);
    EXPECT_EQ(audio.SourceCount(), sources);
}

TEST_F(AudioServiceTest, PreparedEntryThatIsNotPlayedGoesAtTheNextUpdate) {
    const AudioId id = service.PrepareSound(coin);
    ASSERT_NE(service.GetSfx(id), nullptr);
    EXPECT_TRUE(device->Voices().empty());
    // An entry that is neither playing nor paused is cleared by an update, so a prepared sound has
    // to be played before the next tick.
    world.Tick(kFrame);
    EXPECT_EQ(service.GetSfx(id), nullptr);
}

TEST_F(AudioServiceTest, PausedSoundsAreKeptUntilResumed) {
    const AudioId id = service.PlaySfx(coin);
    Run(0.1f);
    service.PauseAllSfx();
    // The pause outlasts the 0.3 s clip. Only 0.1 s was heard before it and 0.1 s follows, so the
    // sound is still playing at the check.
    Run(1.0f);
    ASSERT_NE(service.GetSfx(id), nullptr);
    service.ResumeAll();
    Run(0.1f);
    EXPECT_TRUE(service.GetSfx(id)->IsPlaying());
    service.StopAll();
    // Stopping alone does not remove the entry; the update after it does.
    world.Tick(kFrame);
    EXPECT_EQ(service.GetSfx(id), nullptr);
}

TEST_F(AudioServiceTest, PausedSoundPlaysOnFromWhereItWas) {
    const AudioId id = service.PlaySfx(tune);
    Run(0.4f);
    service.PauseAllSfx();
    service.PlaySfx(id);
    EXPECT_TRUE(service.GetSfx(id)->IsPlaying());
    // A paused sound asked for by id goes on at 0.4 s instead of starting over.
    EXPECT_NEAR(service.GetSfx(id)->GetAudioSource()->Time(), 0.4f, 1e-3f);
}

TEST_F(AudioServiceTest, SceneReplacementKeepsOnlyPersistentSoundsAndAllMusic) {
    // Loaded first so that the later load has a scene to replace. The additive load in between
    // replaces nothing and must leave the unprotected sound alone.
    world.LoadScene("Game");
    const AudioId kept = service.PlaySfx(tune, true, false, true);
    const AudioId dropped = service.PlaySfx(other, true, false, false);
    const AudioId music = service.PlayMusic(tune, 1.0f, 0.0f);
    world.LoadScene("Overlay", engine::LoadSceneMode::Additive);
    EXPECT_NE(service.GetSfx(dropped), nullptr);

    world.LoadScene("Game");
    EXPECT_NE(service.GetSfx(kept), nullptr);
    EXPECT_TRUE(service.GetSfx(kept)->IsPlaying());
    EXPECT_EQ(service.GetSfx(dropped), nullptr);
    EXPECT_NE(service.GetMusic(music), nullptr);
    // The two left are the persistent sound and the music, which needs no flag to survive.
    EXPECT_EQ(device->PlayingCount(), 2u);
}

TEST_F(AudioServiceTest, UnknownIdsAreReportedAndTheEmptyIdIsIgnored) {
    engine::LogCapture log;
    // The two numbers are the halves of the id, as the expected text shows: 1 ends the first
    // sixteen hex digits and 2 ends the last sixteen.
    const AudioId unknown{1, 2};
    service.PlayMusic(unknown);
    service.PlaySfx(unknown);
    service.PlaySfx(AudioId{});
    const std::vector<engine::LogLine> expected = {
        {engine::LogLevel::Warning,
         "[Sound Manager] Music ID 00000000-0000-0001-0000-000000000002, does not exist!"},
        {engine::LogLevel::Warning,
         "[Sound Manager] Sound ID 00000000-0000-0001-0000-000000000002, does not exist!"}};
    // The whole log is compared, so the empty id must have added no line.
    EXPECT_EQ(log.Lines(), expected);
}

TEST_F(AudioServiceTest, NoClipGivesTheEmptyId) {
    EXPECT_TRUE(service.PlaySfx(nullptr).IsEmpty());
    EXPECT_TRUE(service.PrepareMusic(nullptr).IsEmpty());
}

TEST_F(AudioServiceTest, FullRegistryWithAnEmptyPoolRefusesNewClips) {
    // No tick runs while filling, so nothing is returned to the pool and the limit is really
    // reached. Music then still plays, because it has a registry and a limit of its own.
    for (std::size_t i = 0; i < AudioService::MaxAudiosPerRegistry; ++i) {
        ASSERT_FALSE(service.PlaySfx(tune).IsEmpty());
    }
    EXPECT_TRUE(service.PlaySfx(coin).IsEmpty());
    EXPECT_FALSE(service.PlayMusic(tune).IsEmpty());
}

TEST_F(AudioServiceTest, RandomPitchStaysWithinTheConfiguredRange) {
    for (int i = 0; i < 50; ++i) {
        service.PlayRandomPitchSfx(coin);
        const float pitch = device->Started().back().pitch;
        EXPECT_GE(pitch, 0.8f);
        EXPECT_LE(pitch, 1.2f);
    }
    // Equal ends fix the pitch exactly. With only one end given there is no range, and the pitch
    // stays at 1.
    service.PlaySfx(coin, false, false, false, 1.5f, 1.5f);
    EXPECT_FLOAT_EQ(device->Started().back().pitch, 1.5f);
    service.PlaySfx(coin, false, false, false, 1.5f, {});
    EXPECT_FLOAT_EQ(device->Started().back().pitch, 1.0f);
}

TEST_F(AudioServiceTest, RemovedEntryHasNoSourceToPlay) {
    const AudioId id = service.PlaySfx(coin);
    // Holding the shared pointer keeps the entry alive after the service has dropped it. Its
    // source went back to the pool, so playing it must report an error and not take over a source
    // that may serve another sound.
    std::shared_ptr<Audio> entry = service.GetSfx(id);
    Run(0.5f);
    engine::LogCapture log;
    entry->Play();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "No AudioSource!"));
}

TEST_F(AudioServiceTest, ZeroSecondFadeOutSilencesAtTheNextUpdate) {
    const AudioId id = service.PlaySfx(tune, true, false, false, {}, {}, 1.0f, 0.0f, 0.0f);
    service.GetSfx(id)->StartFadeOut();
    // Even a fade-out of no length takes effect in an update, not in the call that starts it, and
    // must not divide by its zero seconds.
    world.Tick(kFrame);
    EXPECT_EQ(service.GetSfx(id), nullptr);
    EXPECT_TRUE(device->Voices().empty());
}

}  // namespace
}  // namespace farmshop
