/*
 * Drives a MusicPlayer component in a ticking world and reads the outcome from the voices that the
 * fixture's audio device records. MakePlayer adds the component and gives it one 30-second tune;
 * the tests then tick the world or flip the music switch in the settings, and check whether the
 * tune starts, pauses, resumes or starts late.
 */
#include "services/core/MusicPlayer.h"

#include "services/core/SettingsService.h"
#include "tests/services/core/AudioServiceFixture.h"

namespace farmshop {
namespace {

class MusicPlayerTest : public AudioServiceFixture {
protected:
    // The player holds the settings service, which dies before the fixture's world.
    ~MusicPlayerTest() override {
        // Members are destroyed after this body, so the tick lets the player's destruction finish
        // while settings still exists. Find gives null when a test has already destroyed the
        // object.
        if (engine::GameObject* object = world.Find("Music")) {
            world.Destroy(*object);
            world.Tick(0.0f);
        }
    }

    MusicPlayer& MakePlayer() {
        MusicPlayer& player =
            world.CreateGameObject("Music").AddComponent<MusicPlayer>(service, settings);
        player.Configure({tune});
        return player;
    }
    bool TunePlays() const {
        return device->PlayingCount() == 1 && device->Voices()[0].clip == "tune";
    }
    float TunePosition() const {
        return device->Voices().empty() ? -1.0f : device->Voices()[0].position;
    }

    SettingsService settings{service, store};
    engine::ClipPtr tune = MakeClip("tune", 30.0f);
};

TEST_F(MusicPlayerTest, PlaysOnceStartedWhenMusicIsEnabled) {
    MusicPlayer& player = MakePlayer();
    world.Tick(kFrame);
    EXPECT_TRUE(player.WasMusicPlayed());
    EXPECT_TRUE(TunePlays());
    EXPECT_EQ(device->Started().back().gain, 0.0f);  // the default fade-in starts silent
    EXPECT_TRUE(device->Started().back().loop);
}

TEST_F(MusicPlayerTest, SwitchPausesAndResumesAtTheSamePosition) {
    MakePlayer();
    Run(1.0f);
    settings.SetMusicEnabled(false);
    const float paused = TunePosition();
    Run(1.0f);
    EXPECT_EQ(device->PlayingCount(), 0u);
    EXPECT_EQ(TunePosition(), paused);
    settings.SetMusicEnabled(true);
    EXPECT_TRUE(TunePlays());
    // A single start means the voice was resumed; restarting the tune would count 2.
    EXPECT_EQ(device->StartCount(), 1u);
}

TEST_F(MusicPlayerTest, MusicSwitchedOnLaterStartsThen) {
    store.SetInt("MusicEnabled", 0);
    MusicPlayer& player = MakePlayer();
    Run(0.5f);
    EXPECT_FALSE(player.WasMusicPlayed());
    EXPECT_EQ(device->StartCount(), 0u);
    // The store already holds 0, so this repeats the off state before the real change to on.
    settings.SetMusicEnabled(false);
    settings.SetMusicEnabled(true);
    EXPECT_TRUE(player.WasMusicPlayed());
    EXPECT_TRUE(TunePlays());
}

TEST_F(MusicPlayerTest, SurvivesSceneLoadsAndUnsubscribesWhenDestroyed) {
    world.RegisterScene({"Game", [](engine::World&, engine::Scene&) {}});
    MusicPlayer& player = MakePlayer();
    // Checked before player is touched again, because a plain reference would dangle if the load
    // had destroyed the component.
    engine::Ref<MusicPlayer> ref = player;
    world.Tick(kFrame);
    world.LoadScene("Game");
    ASSERT_NE(ref.Get(), nullptr);
    EXPECT_EQ(settings.MusicEnabledChanged.SubscriberCount(), 1u);
    world.Destroy(player.GetGameObject());
    world.Tick(kFrame);
    EXPECT_EQ(settings.MusicEnabledChanged.SubscriberCount(), 0u);
}

}  // namespace
}  // namespace farmshop
