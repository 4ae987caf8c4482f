/*
 * Checks which calls HapticPlayer makes on a haptic device when it is played directly or by a
 * button click. The world's Haptics module gets a recording device, and the tests compare its list
 * of calls. MakePlayer puts a button and a player on one new object; the vibrations switch is
 * changed through SettingsService or directly in the store under it.
 */
#include "services/core/HapticPlayer.h"

#include <memory>
#include <vector>

#include "engine/haptics/Haptics.h"
#include "engine/ui/Button.h"
#include "services/core/SettingsService.h"
#include "tests/engine/haptics/RecordingHapticDevice.h"
#include "tests/services/core/AudioServiceFixture.h"

namespace farmshop {
namespace {

using engine::HapticCall;
using engine::HapticKind;
using engine::HapticPreset;

class HapticPlayerTest : public AudioServiceFixture {
protected:
    HapticPlayerTest() {
        auto recording = std::make_unique<engine::RecordingHapticDevice>();
        // Taken before the move: UseDevice gets the ownership, and felt only looks at the device.
        felt = recording.get();
        haptics.UseDevice(std::move(recording));
    }

    // Each call makes a new object and points button at the newest one. The tick comes after
    // Configure, so the player has been through a frame with its settings in place.
    HapticPlayer& MakePlayer(const HapticPlayer::Settings& configured) {
        engine::GameObject& object = world.CreateGameObject("Haptic");
        button = &object.AddComponent<engine::Button>();
        HapticPlayer& player = object.AddComponent<HapticPlayer>(settings, haptics);
        player.Configure(configured);
        world.Tick(kFrame);
        return player;
    }

    SettingsService settings{service, store};
    engine::Haptics& haptics = world.Module<engine::Haptics>();
    engine::RecordingHapticDevice* felt = nullptr;
    engine::Button* button = nullptr;
};

struct TypeCase {
    HapticType type;
    HapticCall expected;
};

TEST_F(HapticPlayerTest, PlaysThePatternOfItsTypeWithItsValues) {
    // The player is given every value in each case, while the expected calls name only those their
    // type uses: a Preset call must leave amplitude, frequency and seconds at their defaults.
    const std::vector<TypeCase> cases{
        {HapticType::Preset, {.kind = HapticKind::Preset, .preset = HapticPreset::HeavyImpact}},
        {HapticType::Emphasis,
         {.kind = HapticKind::Emphasis, .amplitude = 0.7f, .frequency = 0.4f}},
        {HapticType::Constant,
         {.kind = HapticKind::Constant, .amplitude = 0.7f, .frequency = 0.4f, .seconds = 0.3f}},
    };
    for (const TypeCase& c : cases) {
        felt->calls.clear();
        HapticPlayer& player = MakePlayer({.hapticType = c.type,
                                           .presetType = HapticPreset::HeavyImpact,
                                           .amplitude = 0.7f,
                                           .frequency = 0.4f,
                                           .duration = 0.3f});
        player.Play();
        EXPECT_EQ(felt->calls, std::vector<HapticCall>{c.expected})
            << "type " << static_cast<int>(c.type);
    }
}

TEST_F(HapticPlayerTest, DefaultsAreATenthInAmplitudeFrequencyAndSeconds) {
    MakePlayer({.hapticType = HapticType::Constant}).Play();
    const std::vector<HapticCall> expected{
        {.kind = HapticKind::Constant, .amplitude = 0.1f, .frequency = 0.1f, .seconds = 0.1f}};
    EXPECT_EQ(felt->calls, expected);
}

TEST_F(HapticPlayerTest, ReadsTheVibrationsSwitchOnEveryPlay) {
    HapticPlayer& player = MakePlayer({.hapticType = HapticType::Emphasis});
    settings.SetVibrationsEnabled(false);
    player.Play();
    EXPECT_TRUE(felt->calls.empty());
    // The same player plays again, so the switch is read at play time; the play made while it was
    // off is not caught up.
    settings.SetVibrationsEnabled(true);
    player.Play();
    EXPECT_EQ(felt->calls.size(), 1u);
}

TEST_F(HapticPlayerTest, ButtonWithVibrationsDisabledDoesNothing) {
    store.SetInt("VibrationsEnabled", 0);
    MakePlayer({.playOnButtonClick = true});
    button->ClickEvent.Raise();
    EXPECT_TRUE(felt->calls.empty());
}

TEST_F(HapticPlayerTest, PlaysOnEveryButtonClickOnlyWhenAskedTo) {
    MakePlayer({.presetType = HapticPreset::Selection, .playOnButtonClick = true});
    button->ClickEvent.Raise();
    button->ClickEvent.Raise();
    const std::vector<HapticCall> expected(
        2, {.kind = HapticKind::Preset, .preset = HapticPreset::Selection});
    EXPECT_EQ(felt->calls, expected);

    felt->calls.clear();
    // button now belongs to the new player; the first one, still listening, has a button of its
    // own.
    MakePlayer({.playOnButtonClick = false});
    button->ClickEvent.Raise();
    EXPECT_TRUE(felt->calls.empty());
}

TEST_F(HapticPlayerTest, DestroyedPlayerLeavesItsButton) {
    HapticPlayer& player = MakePlayer({.playOnButtonClick = true});
    // Only the player goes; its button stays and can still be clicked, so a handler left behind
    // would reach a destroyed object.
    world.Destroy(player);
    world.Tick(kFrame);
    button->ClickEvent.Raise();
    EXPECT_TRUE(felt->calls.empty());
}

}  // namespace
}  // namespace farmshop
