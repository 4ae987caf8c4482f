/*
 * Sets decibel values on the mixer's named parameters and reads back the linear gain of its
 * groups. Gains multiply along the parent chain, and bad names, values or layouts are answered
 * with false or a logged error. A log capture counts those errors.
 */
#include "engine/audio/AudioMixer.h"

#include <cmath>

#include <gtest/gtest.h>

#include "engine/core/Log.h"

namespace engine {
namespace {

TEST(AudioMixer, StandardLayoutRoutesMusicAndEffectsThroughMaster) {
    AudioMixer mixer;
    const AudioMixerGroup* music = mixer.FindGroup("MasterMusic");
    const AudioMixerGroup* effects = mixer.FindGroup("MasterSFX");
    ASSERT_NE(music, nullptr);
    ASSERT_NE(effects, nullptr);
    EXPECT_EQ(music->Parent(), mixer.FindGroup("Master"));
    EXPECT_EQ(effects->Parameter(), "SFXVolume");

    EXPECT_TRUE(mixer.SetFloat("MasterVolume", -20.0f));
    EXPECT_TRUE(mixer.SetFloat("MusicVolume", -6.0206f));
    // -20 dB is a gain of 0.1 and -6.0206 dB one of 0.5, so music under master comes to 0.05.
    // Effects stay at 0 dB and get the master's 0.1 alone, as does a sound with no group.
    EXPECT_NEAR(mixer.GainOf(music), 0.05f, 1e-5f);
    EXPECT_NEAR(mixer.GainOf(effects), 0.1f, 1e-5f);
    EXPECT_NEAR(mixer.GainOf(nullptr), 0.1f, 1e-5f);
}

TEST(AudioMixer, AnswersFalseForParametersNoGroupExposes) {
    AudioMixer mixer;
    // A marker value: a failed read must leave the caller's variable as it was.
    float decibels = 7.0f;
    EXPECT_FALSE(mixer.SetFloat("Volume", -3.0f));
    EXPECT_FALSE(mixer.GetFloat("Volume", decibels));
    EXPECT_FALSE(mixer.GetFloat("", decibels));
    EXPECT_EQ(decibels, 7.0f);
}

TEST(AudioMixer, KeepsDecibelsBelowTheSilenceFloorAsSet) {
    AudioMixer mixer;
    ASSERT_TRUE(mixer.SetFloat("SFXVolume", -144.0f));
    float decibels = 0.0f;
    ASSERT_TRUE(mixer.GetFloat("SFXVolume", decibels));
    EXPECT_EQ(decibels, -144.0f);
    // Exactly zero, although -144 dB by the formula would still be about 6e-8. The stored figure
    // is kept while the gain is cut to silence.
    EXPECT_EQ(mixer.GainOf(mixer.FindGroup("MasterSFX")), 0.0f);
}

TEST(AudioMixer, RefusesVolumesThatAreNotNumbers) {
    AudioMixer mixer;
    LogCapture log;
    EXPECT_FALSE(mixer.SetFloat("MusicVolume", std::nanf("")));
    EXPECT_FALSE(mixer.SetFloat("MusicVolume", INFINITY));
    EXPECT_EQ(log.Count(LogLevel::Error), 2u);
    float decibels = 1.0f;
    mixer.GetFloat("MusicVolume", decibels);
    // The refused values left the parameter at its initial 0 dB.
    EXPECT_EQ(decibels, 0.0f);
}

TEST(AudioMixer, ReportsGroupsWithUnknownParentsOrTwiceDefined) {
    // Set up before the mixer, because the errors are logged while it is constructed.
    LogCapture log;
    AudioMixer mixer({{"Master", "MasterVolume", ""},
                      {"Voice", "VoiceVolume", "Dialogue"},
                      {"Master", "Other", ""}});
    // Each entry is name, parameter, parent. Voice is kept but left without a parent, and the
    // second Master is dropped: three entries, two groups, two errors.
    EXPECT_EQ(mixer.Groups().size(), 2u);
    EXPECT_EQ(mixer.FindGroup("Voice")->Parent(), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error), 2u);
}

}  // namespace
}  // namespace engine
