// The frame's on/off switch and its options screen, in a world of their own.
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/core/ApplicationVersion.h"
#include "engine/core/World.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/FrameworkSettingsPopup.h"
#include "game/ui/ToggleButton.h"
#include "services/core/AudioService.h"
#include "services/core/SettingsService.h"

namespace farmshop {
namespace {

// Coarse steps make the slide easy to follow: two frames are 0.1 s, and five frames, 0.25 s, are
// enough to finish it.
constexpr float kFrame = 0.05f;

class FrameworkScreensTest : public ::testing::Test {
protected:
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            world.Tick(kFrame);
        }
    }

    engine::World world;
    // Created inside world, so it has to be declared after it. It is the parent of the rows and
    // screens the tests build.
    engine::RectTransform& canvas = engine::RectTransform::CreateObject(world, "Canvas", nullptr);
};

class ToggleButtonTest : public FrameworkScreensTest {
protected:
    // Through a prefab, as the screens build it: the switch wakes once it is whole.
    ToggleButton& Row() {
        engine::GameObject& row = world.Instantiate(
            engine::Prefab("Row",
                           [](engine::GameObject& root) {
                               ToggleButton::AddRow(root.AddComponent<engine::RectTransform>(),
                                                    "Sound");
                           }),
            &canvas.GetTransform());
        // The switch is looked up among the row's children because AddRow builds it under the
        // object that the prefab starts from.
        return *row.GetComponentInChildren<ToggleButton>();
    }
    // Ties the switch to the setting member: the getter reads it and the setter writes it. Both
    // are attached after the row has woken, so the view shows the setting only once it is
    // refreshed or enabled again.
    ToggleButton& Make() {
        ToggleButton& made = Row();
        made.SetGetter([this] { return setting; });
        made.SetSetter([this](bool on) { setting = on; });
        return made;
    }
    // The two ends mirror each other around zero: negative is off and positive is on.
    static float HandleX(const ToggleButton& toggle) {
        return toggle.Widgets().handle->AnchoredPosition().x;
    }
    // The texts are shown and hidden by scale, 1 for fully visible and 0 for gone, so one axis is
    // enough to tell.
    static float Scale(const engine::Ref<engine::Transform>& text) { return text->LocalScale().x; }

    bool setting = true;
};

// Built with the handle on the off side; on puts it on the mirrored side with the on text shown.
TEST_F(ToggleButtonTest, ShowsTheSettingWhenEnabledAndSlidesToTheOtherSideOnATap) {
    ToggleButton& toggle = Make();
    // Read before the switch has been refreshed with its getter, so this is the off position it
    // was built with.
    const float offX = toggle.Widgets().handle->AnchoredPosition().x;
    ASSERT_LT(offX, 0.0f);
    // Turning the object off and on makes the switch read the getter again. The handle must be at
    // the on side at once, with no frame run in between.
    toggle.GetGameObject().SetActive(false);
    toggle.GetGameObject().SetActive(true);
    EXPECT_FLOAT_EQ(HandleX(toggle), -offX);
    EXPECT_FLOAT_EQ(Scale(toggle.Widgets().onText), 1.0f);
    EXPECT_FLOAT_EQ(Scale(toggle.Widgets().offText), 0.0f);
    EXPECT_EQ(toggle.Widgets().fill->Color(), toggle.Widgets().onFillColor);

    toggle.OnToggleClicked();
    // The setting changes with the tap itself and does not wait for the slide to end.
    EXPECT_FALSE(setting);
    Frames(2);  // 0.1 s: halfway along, the on text gone, the off text not yet back
    EXPECT_GT(HandleX(toggle), offX);
    EXPECT_LT(HandleX(toggle), -offX);
    EXPECT_FLOAT_EQ(Scale(toggle.Widgets().onText), 0.0f);
    EXPECT_FLOAT_EQ(Scale(toggle.Widgets().offText), 0.0f);
    // Five frames since the tap, so the slide is over and the handle, text and colours must all be
    // at their off values.
    Frames(3);
    EXPECT_FLOAT_EQ(HandleX(toggle), offX);
    EXPECT_FLOAT_EQ(Scale(toggle.Widgets().offText), 1.0f);
    EXPECT_EQ(toggle.Widgets().fill->Color(), toggle.Widgets().offFillColor);
    EXPECT_EQ(toggle.Widgets().handleImages[0]->Color(), toggle.Widgets().offHandleColors[0]);

    toggle.OnToggleClicked();
    EXPECT_TRUE(setting);
}

// A screen that closes mid-slide leaves its switches at their end, not stuck halfway.
TEST_F(ToggleButtonTest, DisablingMidSlideFinishesTheAnimation) {
    ToggleButton& toggle = Make();
    // Passing false puts the view at its end position without a slide, so the tap below starts
    // from a settled on state.
    toggle.RefreshView(false);
    toggle.OnToggleClicked();
    // One frame is 0.05 s, which leaves the slide unfinished when the object is turned off.
    Frames(1);
    toggle.GetGameObject().SetActive(false);
    EXPECT_FLOAT_EQ(Scale(toggle.Widgets().offText), 1.0f);
    EXPECT_FLOAT_EQ(Scale(toggle.Widgets().onText), 0.0f);
    EXPECT_EQ(toggle.Widgets().handleImages[0]->Color(), toggle.Widgets().offHandleColors[0]);
    EXPECT_EQ(toggle.Widgets().fill->Color(), toggle.Widgets().offFillColor);
}

// Uses Row instead of Make so that the switch has a getter but no setter. The tap may change
// neither the setting nor the handle.
TEST_F(ToggleButtonTest, WithoutASetterATapChangesNothing) {
    ToggleButton& toggle = Row();
    toggle.SetGetter([this] { return setting; });
    toggle.RefreshView(false);
    const float onX = HandleX(toggle);
    toggle.OnToggleClicked();
    // Half a second, well past the length of a slide, so a slide started by mistake would have
    // moved the handle by now.
    Frames(10);
    EXPECT_TRUE(setting);
    EXPECT_FLOAT_EQ(HandleX(toggle), onX);
}

class OptionsScreenTest : public FrameworkScreensTest {
protected:
    // The configuration name goes into the template, so the screen already has a version text
    // before any services are injected.
    framework::SettingsPopup& Make(std::string configuration) {
        engine::GameObject& object = world.Instantiate(
            framework::SettingsPopup::Template(std::move(configuration)), &canvas.GetTransform());
        return *object.GetComponent<framework::SettingsPopup>();
    }
    std::string Version(const framework::SettingsPopup& screen) const {
        return screen.Widgets().versionText->Text();
    }

    // The order of these three matters: settings is built from audio and store, so both must exist
    // before it, and they must outlive it. The store is held in memory, so each test starts with
    // no saved settings.
    engine::PreferenceStore store = engine::PreferenceStore::InMemory();
    AudioService audio{world.Module<engine::AudioSystem>(), {}};
    SettingsService settings{audio, store};
};

TEST_F(OptionsScreenTest, TheVersionShowsTheConfigurationUnlessItIsTheStoreBuild) {
    const std::string v(engine::ApplicationVersion());
    struct Case {
        std::string configuration;
        std::string beforeInject;
        std::string afterInject;
    };
    // Two formats are in play. Until Inject the text is the bare version, with "_Development"
    // added for that build; afterwards it starts with "version " and adds the configuration after
    // a space. StoreBeta shows the difference: its name is left out before Inject and shown after
    // it.
    const Case cases[] = {
        {"Store", v, "version " + v},
        {"Development", v + "_Development", "version " + v + " Development"},
        {"StoreBeta", v, "version " + v + " StoreBeta"},
        {"", v, "version " + v},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.configuration);
        framework::SettingsPopup& screen = Make(c.configuration);
        EXPECT_EQ(Version(screen), c.beforeInject);
        screen.Inject(settings, nullptr, nullptr);
        EXPECT_EQ(Version(screen), c.afterInject);
        // The getter must agree with the text on the screen, so the two cannot drift apart.
        EXPECT_EQ(screen.GetVersionText(), c.afterInject);
    }
}

// Each switch is bound to its own setting, and writes it where the next start reads it.
TEST_F(OptionsScreenTest, EachSwitchTogglesItsOwnSetting) {
    framework::SettingsPopup& screen = Make("Development");
    screen.Inject(settings, nullptr, nullptr);
    using Field = engine::Ref<ToggleButton> framework::SettingsPopup::Settings::*;
    // Each case holds a pointer to the member for its switch, so one loop can cover them all and
    // pair each with its key.
    struct Case {
        Field toggle;
        std::string_view key;
    };
    const Case cases[] = {
        {&framework::SettingsPopup::Settings::sfxButton, SettingsService::SfxEnabledKey},
        {&framework::SettingsPopup::Settings::musicButton, SettingsService::MusicEnabledKey},
        {&framework::SettingsPopup::Settings::vibrationsButton,
         SettingsService::VibrationsEnabledKey},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        ToggleButton& toggle = *(screen.Widgets().*c.toggle);
        // Nothing has been saved yet, so a switch that is on here shows that the setting defaults
        // to on.
        ASSERT_TRUE(toggle.IsOn());
        toggle.OnToggleClicked();
        EXPECT_FALSE(toggle.IsOn());
        // The fallback of -1 tells a value that was never written from a stored 0.
        EXPECT_EQ(store.GetInt(c.key, -1), 0);
        for (const Case& other : cases) {
            if (other.key != c.key) {
                // Another setting may be unset, giving -1, or switched back on by an earlier pass,
                // giving 1. Only a 0 would mean that this tap reached the wrong key.
                EXPECT_NE(store.GetInt(other.key, -1), 0) << other.key;
            }
        }
        // Switched back on so that the next pass, which expects no other key to hold 0, starts
        // clean.
        toggle.OnToggleClicked();
        EXPECT_EQ(store.GetInt(c.key, -1), 1);
    }
    // Turning the effects off must also reach the audio service at once, not just the store.
    screen.Widgets().sfxButton->OnToggleClicked();
    EXPECT_EQ(audio.SfxVolume(), 0.0f);
}

}  // namespace
}  // namespace farmshop
