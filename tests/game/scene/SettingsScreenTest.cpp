// The settings popup of the real farm scene, as the HUD's gear opens it.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/GameFolders.h"
#include "engine/core/ApplicationVersion.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Renderer.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/economy/EconomyData.h"
#include "game/scene/GameController.h"
#include "game/scene/GameScene.h"
#include "game/ui/Hyperlink.h"
#include "game/ui/PopupManager.h"
#include "game/ui/SettingsPopup.h"
#include "game/ui/UISettingsButton.h"
#include "game/world/MapLayout.h"
#include "services/core/AudioController.h"
#include "tests/game/scene/FarmSceneTest.h"
#include "tests/support/TempFolder.h"

namespace farmshop {
namespace {

// Sessions of the farm scene one after another over one store on the disk, as restarts are.
class SettingsScreenTest : public FarmSceneTest {
protected:
    // On the disk rather than in memory, so the tests can open the file a second time and see what
    // was really written.
    SettingsScreenTest() { store = engine::PreferenceStore::Open(folder / "prefs.sqlite"); }
    // The scene and the store close before their folder goes.
    ~SettingsScreenTest() override {
        // The world goes first, as it uses the store. Swapping in an in-memory store then closes
        // the file; the base class would otherwise hold it until after the folder, a member of
        // this class, is gone.
        world.reset();
        store = engine::PreferenceStore::InMemory();
    }
    // Hides the base class's version, which therefore has to be called by name. The links are read
    // once for all tests of the suite.
    static void SetUpTestSuite() {
        FarmSceneTest::SetUpTestSuite();
        links = Links::Load(DataRoot());
    }

    void StartSession() {
        GameSceneContext context;
        context.links = links;
        context.openWebAddress = [this](const std::string& address) {
            opened.push_back(address);
            return true;
        };
        FarmSceneTest::StartSession(std::move(context));
    }

    AudioController& Audio() { return *Session().GetAudioController(); }
    SettingsPopup& Popup() { return *Session().GetPopupManager()->GetPopupOfType<SettingsPopup>(); }
    const SettingsPopup::Settings& Widgets() { return Popup().Widgets(); }
    engine::GraphicsQuality& Quality() { return world->Module<engine::Renderer>().Quality(); }

    // A tap on the middle of the button through the UI raycast; false when it hit another.
    bool Tap(const engine::Button* button) {
        // Compares the object that was really hit with the button's own, so a button covered by
        // something else fails.
        return FarmSceneTest::Tap(*button, 0) == &button->GetGameObject();
    }
    // Assertions in here leave only the helper, so a test goes on after a failure.
    void OpenWithTheGear() {
        UISettingsButton* gear = world->FindFirstObjectByType<UISettingsButton>();
        ASSERT_NE(gear, nullptr);
        ASSERT_TRUE(Tap(gear->GetButton()));
        Frames(30);  // the open animation
        ASSERT_TRUE(Popup().IsOpen());
    }
    // One flag for each choice in the popup's order, so a comparison also shows whether more than
    // one is lit.
    std::vector<bool> Highlights() {
        std::vector<bool> shown;
        for (const auto& choice : Widgets().qualityChoices) {
            shown.push_back(choice->Highlighted());
        }
        return shown;
    }

    static inline Links links;
    engine::TempFolder folder;
    std::vector<std::string> opened;
};

TEST_F(SettingsScreenTest, TheGearOpensThePopupShowingTheStoredSwitchesAndQuality) {
    // Mind the sense of this value: a stored 1 means the music is off, as the music switch below
    // shows. Nothing is stored for the sound, which stays on.
    store.SetInt("MusicOn", 1);
    store.SetInt(SettingsPopup::QualityLevelKey, 1);
    StartSession();
    EXPECT_FALSE(Popup().IsOpen());
    OpenWithTheGear();

    EXPECT_TRUE(Widgets().soundButton->ShowsOn());
    EXPECT_FALSE(Widgets().musicButton->ShowsOn());
    EXPECT_EQ(Quality().Level(), 1);
    ASSERT_EQ(Widgets().qualityChoices.size(), 3u);
    // Level 1 is the second of three choices, counted from zero, so only the middle one is lit.
    EXPECT_EQ(Highlights(), (std::vector{false, true, false}));
    EXPECT_EQ(Widgets().qualityChoices[0]->Name(), "Low");
    EXPECT_EQ(Widgets().qualityChoices[2]->Name(), "High");
    EXPECT_EQ(Widgets().gameVersion->Text(), CMAKE_PROJECT_VERSION);
    EXPECT_EQ(Widgets().gameVersion->Text(), engine::ApplicationVersion());
}

TEST_F(SettingsScreenTest, TheGearAsksOnceWhileThePopupIsOpenOrWaiting) {
    StartSession();
    engine::Button& gear = *world->FindFirstObjectByType<UISettingsButton>()->GetButton();
    // Clicks are sent straight to the button, so the second one arrives before the popup has had a
    // frame to open.
    gear.OnPointerClick({});
    gear.OnPointerClick({});
    Frames(30);
    ASSERT_TRUE(Popup().IsOpen());
    // A click that queued another request would show only after closing, when the popup would come
    // back. That is why the test closes it and waits.
    gear.OnPointerClick({});
    Popup().TryClose();
    Frames(30);
    EXPECT_FALSE(Popup().IsOpen());
    EXPECT_FALSE(Session().GetPopupManager()->IsShowingPopup());
}

// Muted at once, on the disk before any session save, and muted again after a restart.
TEST_F(SettingsScreenTest, MutedMusicIsSilentAtOnceAndStaysMutedAfterARestart) {
    StartSession();
    OpenWithTheGear();
    ASSERT_TRUE(Widgets().musicButton->ShowsOn());
    // Without audible music to begin with, the silence checked next would prove nothing.
    ASSERT_GT(Audio().MusicSource().Gain(), 0.0f);

    ASSERT_TRUE(Tap(Widgets().musicButton->GetButton()));
    // Read with no wait after the tap: the music is cut and not faded out.
    EXPECT_EQ(Audio().MusicSource().Gain(), 0.0f);
    EXPECT_FALSE(Widgets().musicButton->ShowsOn());
    EXPECT_TRUE(Audio().IsSoundOn());
    EXPECT_TRUE(Widgets().soundButton->ShowsOn());
    ASSERT_TRUE(store.WaitForSaves());
    // A second store on the same file sees only what has reached the disk. The fallback of -1
    // tells a missing value from the stored 1, which means muted.
    EXPECT_EQ(engine::PreferenceStore::Open(folder / "prefs.sqlite").GetInt("MusicOn", -1), 1);
    // No session save has run, so the value was written by the press itself.
    EXPECT_EQ(Session().SaveCount(), 0);

    EndSession();
    StartSession();
    Frames(60);  // past the music's fade in
    EXPECT_FALSE(Audio().IsMusicOn());
    EXPECT_EQ(Audio().MusicSource().Gain(), 0.0f);
    OpenWithTheGear();
    EXPECT_FALSE(Widgets().musicButton->ShowsOn());
}

TEST_F(SettingsScreenTest, AQualityPressHighlightsAtOnceAndIsKeptAcrossARestart) {
    StartSession();
    OpenWithTheGear();
    EXPECT_EQ(Highlights(), (std::vector{false, true, false}));

    ASSERT_TRUE(Tap(Widgets().qualityChoices[0]->GetButton()));
    EXPECT_EQ(Quality().Level(), 0);
    // Shows that the choice reaches the renderer's settings and not just the level number.
    EXPECT_FALSE(Quality().Current().blobShadows);
    EXPECT_EQ(Highlights(), (std::vector{true, false, false}));
    ASSERT_TRUE(Tap(Widgets().qualityChoices[2]->GetButton()));
    EXPECT_EQ(Quality().Level(), 2);
    EXPECT_EQ(Highlights(), (std::vector{false, false, true}));
    ASSERT_TRUE(store.WaitForSaves());
    EXPECT_EQ(engine::PreferenceStore::Open(folder / "prefs.sqlite")
                  .GetInt(SettingsPopup::QualityLevelKey, -1),
              2);

    EndSession();
    StartSession();
    // Applied as the session starts, without the popup being opened.
    EXPECT_EQ(Quality().Level(), 2);
}

TEST_F(SettingsScreenTest, AStoredQualityThatIsNoLevelLeavesTheDefaultWithAWarning) {
    using Write = void (*)(engine::PreferenceStore&);
    // The levels run from 0 to 2, so these are one past the top, one below the bottom, and a value
    // of the wrong type.
    const Write stored[] = {
        [](engine::PreferenceStore& s) { s.SetInt(SettingsPopup::QualityLevelKey, 3); },
        [](engine::PreferenceStore& s) { s.SetInt(SettingsPopup::QualityLevelKey, -1); },
        [](engine::PreferenceStore& s) { s.SetString(SettingsPopup::QualityLevelKey, "Low"); },
    };
    for (const auto& storeValue : stored) {
        storeValue(store);
        // Must be in place before the session starts, since that is when the stored level is read.
        engine::LogCapture log;
        StartSession();
        EXPECT_EQ(Quality().Level(), engine::GraphicsQuality::DefaultLevel);
        // An ASSERT, because the next check reads the last captured line and needs one to exist.
        ASSERT_EQ(log.Count(engine::LogLevel::Warning), 1u);
        EXPECT_TRUE(log.Lines().back().text.starts_with("The stored graphics quality"))
            << log.Lines().back().text;
        EndSession();
    }
}

TEST_F(SettingsScreenTest, ThePrivacyButtonOpensTheDesignersAddress) {
    StartSession();
    OpenWithTheGear();
    ASSERT_TRUE(Tap(Widgets().privacyPolicyButton.Get()));
    EXPECT_EQ(opened, std::vector<std::string>{"https://farmshop.example/privacy"});
    // Opening the address leaves the popup as it was.
    EXPECT_TRUE(Popup().IsOpen());
}

TEST_F(SettingsScreenTest, TheOptionsScreensPrivacyLinkOpensTheSameAddress) {
    StartSession();
    OpenWithTheGear();
    ASSERT_TRUE(Tap(Widgets().moreButton.Get()));
    // Lets the options screen open before its link is looked for and tapped.
    Frames(30);
    const Hyperlink* link = world->FindFirstObjectByType<Hyperlink>();
    ASSERT_NE(link, nullptr);
    // Uses the base class's tap by name, since the one in this fixture hides it and takes only
    // buttons.
    ASSERT_EQ(FarmSceneTest::Tap(*link, 0), &link->GetGameObject());
    EXPECT_EQ(opened, std::vector<std::string>{"https://farmshop.example/privacy"});
}

}  // namespace
}  // namespace farmshop
