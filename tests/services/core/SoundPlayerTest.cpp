/*
 * Tests how a SoundPlayer component turns its settings into voices on the audio device. Without
 * extra options it plays a plain effect; with them, loop, volume, pitch and the duplicate rule
 * take effect. Playing can be started by a direct call or by a click on the button of the same
 * object.
 */
#include "services/core/SoundPlayer.h"

#include "engine/ui/Button.h"
#include "services/core/SettingsService.h"
#include "tests/services/core/AudioServiceFixture.h"

namespace farmshop {
namespace {

using SoundPlayerTest = AudioServiceFixture;

TEST_F(SoundPlayerTest, PlainPlayIsOneUnpitchedFullVolumeEffect) {
    SoundPlayer::Settings plain;
    plain.audioClip = MakeClip("click", 0.2f);
    plain.volume = 0.3f;  // ignored without extra options
    plain.loop = true;
    SoundPlayer& player = world.CreateGameObject("Click").AddComponent<SoundPlayer>(service);
    player.Configure(plain);
    player.Play();
    player.Play();
    // Two plays give two voices, as duplicates are allowed here; loop is ignored along with the
    // volume.
    ASSERT_EQ(device->Voices().size(), 2u);
    EXPECT_EQ(device->Started().back().gain, 1.0f);
    EXPECT_EQ(device->Started().back().pitch, 1.0f);
    EXPECT_FALSE(device->Started().back().loop);
}

TEST_F(SoundPlayerTest, ExtraOptionsArePassedOn) {
    SoundPlayer::Settings options;
    options.audioClip = MakeClip("hum", 5.0f);
    options.extraOptions = true;
    options.loop = true;
    options.ignoreDuplicateAudio = true;
    // Equal bounds leave one possible pitch, so it can be compared exactly.
    options.minPitch = 1.25f;
    options.maxPitch = 1.25f;
    options.volume = 0.5f;
    SoundPlayer& player = world.CreateGameObject("Hum").AddComponent<SoundPlayer>(service);
    player.Configure(options);
    player.Play();
    player.Play();
    // The second Play adds no voice because the first one is still sounding.
    ASSERT_EQ(device->Voices().size(), 1u);
    EXPECT_EQ(device->Started().back().gain, 0.5f);
    EXPECT_EQ(device->Started().back().pitch, 1.25f);
    EXPECT_TRUE(device->Started().back().loop);
}

TEST_F(SoundPlayerTest, PlaysOnButtonClicksAndWithEffectsOffStillMakesItsEntry) {
    store.SetInt("SfxEnabled", 0);
    SettingsService settings(service, store);
    settings.PostInitialize();
    engine::GameObject& object = world.CreateGameObject("Button");
    engine::Button& button = object.AddComponent<engine::Button>();
    SoundPlayer::Settings click;
    click.audioClip = MakeClip("click", 0.2f);
    click.playOnButtonClick = true;
    object.AddComponent<SoundPlayer>(service).Configure(click);
    world.Tick(kFrame);
    button.ClickEvent.Raise();
    ASSERT_EQ(device->Voices().size(), 1u);
    // With effects off the clip still takes up a voice, but at gain 0.
    EXPECT_EQ(device->Voices()[0].gain, 0.0f);
}

}  // namespace
}  // namespace farmshop
