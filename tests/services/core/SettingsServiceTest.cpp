/*
 * Tests the on/off settings kept as integers in a key-value store. Getters follow the store even
 * when it changes behind the service, while the music switch also raises an event and the effects
 * switch also changes the audio service's volume.
 */
#include "services/core/SettingsService.h"

#include <vector>

#include "tests/services/core/AudioServiceFixture.h"

namespace farmshop {
namespace {

using SettingsServiceTest = AudioServiceFixture;

TEST_F(SettingsServiceTest, SwitchesAreOnWhenAbsentOrOneAndOffOtherwise) {
    SettingsService settings(service, store);
    EXPECT_TRUE(settings.MusicEnabled());
    EXPECT_TRUE(settings.SfxEnabled());
    EXPECT_TRUE(settings.VibrationsEnabled());
    // Only 1 counts as on, so 2 reads as off just like 0.
    for (const auto& [stored, enabled] :
         std::vector<std::pair<int, bool>>{{1, true}, {0, false}, {2, false}}) {
        store.SetInt("MusicEnabled", stored);
        store.SetInt("SfxEnabled", stored);
        store.SetInt("VibrationsEnabled", stored);
        EXPECT_EQ(settings.MusicEnabled(), enabled) << stored;
        EXPECT_EQ(settings.SfxEnabled(), enabled) << stored;
        EXPECT_EQ(settings.VibrationsEnabled(), enabled) << stored;
    }
}

TEST_F(SettingsServiceTest, MusicSwitchStoresAndRaisesItsEvent) {
    SettingsService settings(service, store);
    std::vector<bool> changes;
    settings.MusicEnabledChanged.Subscribe(
        [&changes](bool enabled) { changes.push_back(enabled); });
    settings.SetMusicEnabled(false);
    settings.SetMusicEnabled(true);
    settings.SetVibrationsEnabled(false);
    EXPECT_EQ(changes, (std::vector<bool>{false, true}));
    EXPECT_EQ(store.GetInt("MusicEnabled", -1), 1);
    EXPECT_EQ(store.GetInt("VibrationsEnabled", -1), 0);
    // The music and vibration switches must leave the effects volume alone.
    EXPECT_NEAR(service.SfxVolume(), 1.0f, 1e-6f);
}

TEST_F(SettingsServiceTest, EffectsSwitchSilencesAndRestoresTheStartingEffectsVolume) {
    service.SetSfxVolume(0.7f);
    store.SetInt("SfxEnabled", 0);
    SettingsService settings(service, store);
    // Constructing the service does not touch the volume; PostInitialize applies the stored off
    // state. The 0.7 set beforehand has to be remembered, because switching effects on restores
    // that level and not full volume.
    EXPECT_NEAR(service.SfxVolume(), 0.7f, 1e-5f);
    settings.PostInitialize();
    EXPECT_EQ(service.SfxVolume(), 0.0f);

    settings.SetSfxEnabled(true);
    EXPECT_NEAR(service.SfxVolume(), 0.7f, 1e-5f);
    EXPECT_EQ(store.GetInt("SfxEnabled", -1), 1);
    settings.SetSfxEnabled(false);
    EXPECT_EQ(service.SfxVolume(), 0.0f);
}

}  // namespace
}  // namespace farmshop
