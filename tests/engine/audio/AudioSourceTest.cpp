/*
 * Plays clips through audio sources on a null device and reads the device's voices to see what
 * would be heard. Sources start, pause and stop voices, while ticking the world moves playback and
 * fades on and carries mixer changes to voices already playing. The timings count in whole frames
 * of a tenth of a second. The last test destroys the world first and uses the source afterwards.
 */
#include "engine/audio/AudioSource.h"

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/core/World.h"

namespace engine {
namespace {

constexpr float kFrame = 0.1f;

// At 1000 samples a second the length in seconds maps straight to a count: 0.25 s is 250 samples.
ClipPtr Tone(const char* name, float seconds) {
    return AudioClip::Make(
        name, 1000, std::vector<std::int16_t>(static_cast<std::size_t>(seconds * 1000), 100));
}

// A world whose audio plays on a null device the test can read.
class AudioSourceTest : public testing::Test {
protected:
    AudioSourceTest() {
        auto null = std::make_unique<NullAudioDevice>();
        // The audio system takes ownership, so the raw pointer is taken before the move and holds
        // only until another device replaces this one.
        device = null.get();
        audio.UseDevice(std::move(null));
    }

    void Run(float seconds) {
        // The slack absorbs rounding in the running sum, so that Run(0.3f) gives three ticks and
        // never a fourth.
        for (float t = 0.0f; t < seconds - 1e-4f; t += kFrame) {
            world.Tick(kFrame);
        }
    }
    float GainOf(VoiceId voice) const { return device->Find(voice)->gain; }
    float OnlyVoiceGain() const {
        EXPECT_EQ(device->Voices().size(), 1u);
        // A failed EXPECT does not leave the function, so the empty case needs its own answer; no
        // gain is negative.
        return device->Voices().empty() ? -1.0f : device->Voices().front().gain;
    }

    World world;
    // Taken from the world, so it must be declared after it.
    AudioSystem& audio = world.Module<AudioSystem>();
    NullAudioDevice* device = nullptr;
    ClipPtr tune = Tone("tune", 1.0f);
    ClipPtr coin = Tone("coin", 0.3f);
};

// The expected gain is volume times group gain times master gain: 0.5 with both at -6.0206 dB
// gives 0.5 * 0.5 * 0.5 = 0.125.
struct GainCase {
    float volume;
    float groupDecibels;
    float masterDecibels;
    float gain;
};

TEST_F(AudioSourceTest, PlaysAtVolumeTimesTheMixerGainOfItsGroup) {
    const std::vector<GainCase> cases = {
        {0.5f, 0.0f, 0.0f, 0.5f},    {1.0f, -6.0206f, 0.0f, 0.5f},
        {0.8f, -20.0f, 0.0f, 0.08f}, {0.5f, -6.0206f, -6.0206f, 0.125f},
        {1.0f, -80.0f, 0.0f, 0.0f},  {1.0f, 0.0f, -144.0f, 0.0f},
    };
    AudioSource source(audio);
    source.SetClip(tune);
    source.SetOutputGroup(audio.Mixer().FindGroup("MasterMusic"));
    for (const GainCase& c : cases) {
        audio.Mixer().SetFloat("MusicVolume", c.groupDecibels);
        audio.Mixer().SetFloat("MasterVolume", c.masterDecibels);
        source.SetVolume(c.volume);
        source.Play();
        // The gain the voice was started with, so a loud first moment corrected later would fail.
        // The check after it also shows that playing again leaves one voice, not two.
        EXPECT_NEAR(device->Started().back().gain, c.gain, 1e-4f)
            << c.volume << " " << c.groupDecibels;
        EXPECT_NEAR(OnlyVoiceGain(), c.gain, 1e-4f);
    }
}

TEST_F(AudioSourceTest, MixerChangeReachesPlayingVoicesAtTheNextFrame) {
    AudioSource source(audio);
    source.SetClip(tune);
    source.SetOutputGroup(audio.Mixer().FindGroup("MasterSFX"));
    source.Play();
    source.PlayOneShot(coin, 0.5f);
    audio.Mixer().SetFloat("SFXVolume", -6.0206f);
    // The voices started at the old gain; this tick carries the change to them. The tune goes to
    // 0.5 and the one-shot, with its own scale of 0.5, to 0.25.
    world.Tick(kFrame);
    ASSERT_EQ(device->Voices().size(), 2u);
    EXPECT_NEAR(device->Voices()[0].gain, 0.5f, 1e-4f);
    EXPECT_NEAR(device->Voices()[1].gain, 0.25f, 1e-4f);
}

TEST_F(AudioSourceTest, MutedSourceKeepsPlayingSilentlyAndComesBackAtItsVolume) {
    AudioSource source(audio);
    source.SetClip(tune);
    source.SetLoop(true);
    source.SetVolume(0.7f);
    source.Play();
    source.SetMute(true);
    // A one-shot begun while muted gets a silent voice instead of being dropped, so it can be
    // heard once the mute is lifted.
    source.PlayOneShot(coin);
    ASSERT_EQ(device->Voices().size(), 2u);
    EXPECT_EQ(device->Voices()[0].gain, 0.0f);
    EXPECT_EQ(device->Voices()[1].gain, 0.0f);
    EXPECT_TRUE(source.IsPlaying());

    source.SetMute(false);
    // No tick in between: lifting the mute reaches the voices at once, unlike a mixer change.
    EXPECT_FLOAT_EQ(device->Voices()[0].gain, 0.7f);
    EXPECT_FLOAT_EQ(device->Voices()[1].gain, 0.7f);
}

TEST_F(AudioSourceTest, OneShotsOverlapAndAreReleasedWhenTheyEnd) {
    const ClipPtr chime = Tone("chime", 0.25f);
    AudioSource source(audio);
    source.SetClip(tune);
    source.Play();
    source.PlayOneShot(chime);
    world.Tick(kFrame);
    // The first chime runs from 0 to 0.25 s and this one from 0.1 to 0.35 s. The checks below fall
    // at 0.3 and 0.4 s, with the 1 s tune still playing.
    source.PlayOneShot(chime);
    EXPECT_EQ(device->PlayingCount(), 3u);
    EXPECT_EQ(source.OneShotCount(), 2u);

    Run(0.2f);  // the first chime has ended, the second has 0.05 s left
    EXPECT_EQ(source.OneShotCount(), 1u);
    Run(0.1f);
    EXPECT_EQ(source.OneShotCount(), 0u);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_EQ(device->Voices().size(), 1u);
}

TEST_F(AudioSourceTest, StopEndsTheClipAndEveryOneShot) {
    AudioSource source(audio);
    source.SetClip(tune);
    source.Play();
    source.PlayOneShot(coin);
    source.PlayOneShot(coin);
    source.Stop();
    EXPECT_TRUE(device->Voices().empty());
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(source.Time(), 0.0f);
}

TEST_F(AudioSourceTest, ClipEndsUnlessItLoops) {
    AudioSource once(audio);
    once.SetClip(tune);
    once.Play();
    AudioSource looped(audio);
    looped.SetClip(tune);
    looped.SetLoop(true);
    looped.Play();
    // Half a second past the end of a 1 s clip: the plain source is back at time 0, the looped one
    // 0.5 s into its second round.
    Run(1.5f);
    EXPECT_FALSE(once.IsPlaying());
    EXPECT_EQ(once.Time(), 0.0f);
    EXPECT_TRUE(looped.IsPlaying());
    EXPECT_NEAR(looped.Time(), 0.5f, 1e-3f);
}

TEST_F(AudioSourceTest, PlayAfterPauseResumesWhereItStopped) {
    AudioSource source(audio);
    source.SetClip(tune);
    source.Play();
    Run(0.3f);
    source.Pause();
    // Time spent paused must not move the position on.
    Run(0.5f);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_NEAR(source.Time(), 0.3f, 1e-3f);
    source.Play();
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_NEAR(source.Time(), 0.3f, 1e-3f);
    // One start in all: the paused voice was resumed, not replaced by a new one set to 0.3 s.
    EXPECT_EQ(device->StartCount(), 1u);
}

TEST_F(AudioSourceTest, FadeReachesItsTargetOverItsDuration) {
    AudioSource source(audio);
    source.SetClip(tune);
    source.SetLoop(true);
    source.SetVolume(0.0f);
    source.Play();
    source.FadeVolume(0.6f, 2.0f);
    Run(1.0f);
    // Linear: halfway through the 2 s the volume is halfway from 0 to 0.6.
    EXPECT_NEAR(source.Volume(), 0.3f, 1e-4f);
    EXPECT_NEAR(OnlyVoiceGain(), 0.3f, 1e-4f);
    EXPECT_TRUE(source.IsFading());
    Run(1.0f);
    EXPECT_NEAR(source.Volume(), 0.6f, 1e-5f);
    EXPECT_FALSE(source.IsFading());
    // Another second shows that the fade stops at its target and does not run on.
    Run(1.0f);
    EXPECT_NEAR(source.Volume(), 0.6f, 1e-5f);
}

TEST_F(AudioSourceTest, FadeRunsOnUnscaledTimeAndSetVolumeCancelsIt) {
    AudioSource source(audio);
    source.SetVolume(1.0f);
    // Game time stands still, yet the fade must go on. No clip is set either, so it does not
    // depend on a playing voice.
    world.GetTime().SetTimeScale(0.0f);
    source.FadeVolume(0.0f, 1.0f);
    Run(0.5f);
    EXPECT_NEAR(source.Volume(), 0.5f, 1e-4f);
    source.SetVolume(0.9f);
    // Longer than the half second the fade had left; had it survived, the volume would have gone
    // on to 0.
    Run(1.0f);
    EXPECT_FLOAT_EQ(source.Volume(), 0.9f);
}

TEST_F(AudioSourceTest, NewDeviceStartsWithEverySourceStopped) {
    AudioSource source(audio);
    source.SetClip(tune);
    source.Play();
    auto replacement = std::make_unique<NullAudioDevice>();
    // Repointed before the swap, as the old device is no longer the one in use after it.
    device = replacement.get();
    audio.UseDevice(std::move(replacement));
    EXPECT_FALSE(source.IsPlaying());
    source.Play();
    EXPECT_EQ(device->PlayingCount(), 1u);
}

TEST(AudioSourceLifetime, SourceOutlivingItsWorldDoesNothing) {
    auto world = std::make_unique<World>();
    AudioSource source(world->Module<AudioSystem>());
    source.SetClip(Tone("tune", 1.0f));
    source.Play();
    // The audio system goes with the world, so every later call on the source has to notice that
    // and do nothing.
    world.reset();
    source.Play();
    source.PlayOneShot(Tone("coin", 0.1f));
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(source.Gain(), 0.0f);
}

}  // namespace
}  // namespace engine
