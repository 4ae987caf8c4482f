// The frame as the game boots it: the root's services, the loading scene's hand-over, and the
// framework's sound, music and haptic players in play.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string_view>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "app/BootedGame.h"
#include "app/GameLoader.h"
#include "app/LaunchOptions.h"
#include "app/LoadingScene.h"
#include "app/RootLifetimeScope.h"
#include "app/ToolsSpawner.h"
#include "engine/core/LifetimeScope.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/Clipboard.h"
#include "engine/platform/SystemClock.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "game/scene/GameController.h"
#include "game/scene/GameScene.h"
#include "game/ui/CMPForm.h"
#include "game/ui/FrameworkSettingsPopup.h"
#include "game/ui/InputBlocker.h"
#include "game/ui/UISettingsButton.h"
#include "services/analytics/FirebaseService.h"
#include "services/analytics/OrbAnalyticsService.h"
#include "services/consent/CMPService.h"
#include "services/consent/ConsentManagement.h"
#include "services/consent/ConsentManager.h"
#include "services/consent/TOSService.h"
#include "services/core/AudioService.h"
#include "services/core/MusicPlayer.h"
#include "services/core/SettingsService.h"
#include "services/core/TimeService.h"
#include "tests/support/TempFolder.h"

namespace farmshop {
namespace {

// Boots a game on a fresh folder for each test, with the consent question already answered. The
// constructor runs no frames, so a test can look at the state before the first one or call
// UntilPlaying to get past loading.
class ApplicationFrameTest : public testing::Test {
protected:
    ApplicationFrameTest() : game(Options(folder)) {}

    static LaunchOptions Options(const engine::TempFolder& folder) {
        LaunchOptions options;
        options.dataDir = folder / "data";
        options.consent = ConsentAnswer::Accept;
        return options;
    }
    // Frames until the session has started; how many it took.
    int UntilPlaying() {
        int frames = 0;
        // The limit of 30 turns a start that never finishes into a failed check instead of an
        // endless loop. The controller may not exist yet, so it is tested before it is asked.
        while (frames < 30 &&
               !(GameController::TryInstance() && GameController::TryInstance()->Initialized())) {
            world.Tick(1.0f / 60.0f);
            ++frames;
        }
        // Gives 0 if the session had already started, and 30 if the limit was reached.
        return frames;
    }
    engine::LifetimeScope& Root() { return world.Module<RootLifetimeScope>().Scope(); }

    // The order of these members matters: the game boots on the folder, and the world is a
    // reference into the game. Destruction runs the other way, so the game is gone before its
    // folder.
    engine::TempFolder folder;
    BootedGame game;
    engine::World& world = game.GetWorld();
};

TEST_F(ApplicationFrameTest, TheRootStartsItsServicesInOrderBeforeTheLoadingSceneStarts) {
    const std::vector<std::string_view>& order = Root().CreationOrder();
    const auto position = [&](std::string_view name) {
        // A name that is not in the list gives the list's size as its position.
        return std::ranges::find(order, name) - order.begin();
    };
    const std::vector<std::string_view> expected{
        engine::TypeName<AudioService>(),    engine::TypeName<TOSService>(),
        engine::TypeName<ConsentManager>(),  engine::TypeName<ConsentManagement>(),
        engine::TypeName<FirebaseService>(), engine::TypeName<SettingsService>(),
        engine::TypeName<TimeService>(),     engine::TypeName<ToolsSpawner>()};
    // Compares neighbours only, so other services may be created in between.
    for (std::size_t i = 0; i < expected.size(); ++i) {
        // Must stop the test, because a missing name would sit behind the others and pass the
        // order check below.
        ASSERT_LT(position(expected[i]), static_cast<std::ptrdiff_t>(order.size())) << expected[i];
        if (i > 0) {
            EXPECT_LT(position(expected[i - 1]), position(expected[i]));
        }
    }
    // The consent platform starts between the terms service and the manager that registers both.
    EXPECT_LT(position(engine::TypeName<TOSService>()), position(engine::TypeName<CMPService>()));
    EXPECT_LT(position(engine::TypeName<CMPService>()),
              position(engine::TypeName<ConsentManager>()));
    // Every one of them is there while the loading scene has not run a frame.
    ASSERT_NE(world.FindScene(LoadingScene::Name), nullptr);
    // This test never ticks the world, so progress has to be exactly zero.
    EXPECT_EQ(world.FindFirstObjectByType<GameLoader>()->LoadingProgress(), 0.0f);
}

TEST_F(ApplicationFrameTest, TheLoadingSceneHandsOverToTheGameOverAFewFrames) {
    const int frames = UntilPlaying();
    // Together the bounds allow 4 to 11 frames. A start that never finishes reports 30 and fails
    // the upper one.
    EXPECT_GT(frames, 3);  // the designer data is read a piece a frame
    EXPECT_LT(frames, 12);
    EXPECT_EQ(world.FindScene(LoadingScene::Name), nullptr);
    EXPECT_NE(world.FindScene(GameScene::Name), nullptr);
    // Must stop the test when empty, as the next line dereferences it.
    ASSERT_TRUE(game.LoadingSeconds().has_value());
    EXPECT_GT(*game.LoadingSeconds(), 0.0);
    EXPECT_NE(world.FindFirstObjectByType<InputBlocker>(true), nullptr);
}

TEST_F(ApplicationFrameTest, MusicAndButtonsPlayThroughTheFrameworkServices) {
    UntilPlaying();
    const MusicPlayer* music = world.FindFirstObjectByType<MusicPlayer>();
    ASSERT_NE(music, nullptr);
    EXPECT_TRUE(music->WasMusicPlayed());

    engine::Button* gear = world.FindFirstObjectByType<UISettingsButton>()->GetButton();
    ASSERT_NE(gear, nullptr);
    // Made after loading, so that the haptic line looked for comes from the click below.
    engine::LogCapture log;
    gear->ClickEvent.Raise();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Haptic: preset selection"));

    // Without this the first click's line would still be there and the last check would fail.
    log.Clear();
    // No frame runs between this change and the click, so the setting has to take effect at once.
    Root().Resolve<SettingsService>().SetVibrationsEnabled(false);
    gear->ClickEvent.Raise();
    EXPECT_FALSE(log.Contains(engine::LogLevel::Info, "Haptic: preset selection"));
}

TEST_F(ApplicationFrameTest, TheOptionsScreenOpensThePrivacyChoicesAndCopiesTheUserId) {
    UntilPlaying();
    auto* options = world.FindFirstObjectByType<framework::SettingsPopup>(true);
    ASSERT_NE(options, nullptr);
    CMPService& cmp = Root().Resolve<CMPService>();
    // Counting starts once the session is running, so what the consent flow did during loading is
    // not included.
    int shown = 0;
    int hidden = 0;
    cmp.ConsentOptionsFormShown.Subscribe([&shown] { ++shown; });
    cmp.ConsentOptionsFormHidden.Subscribe([&hidden] { ++hidden; });
    options->Widgets().consentButton.Get()->ClickEvent.Raise();
    // The form is looked up a frame after the click, and its closing below is checked after a
    // frame as well.
    world.Tick(1.0f / 60.0f);
    CMPForm* form = world.FindFirstObjectByType<CMPForm>();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(shown, 1);
    form->Widgets().acceptButton.Get()->ClickEvent.Raise();
    world.Tick(1.0f / 60.0f);
    EXPECT_EQ(hidden, 1);
    // Looks the form up afresh instead of using the old pointer, since the closed form is expected
    // to be gone.
    EXPECT_EQ(world.FindFirstObjectByType<CMPForm>(), nullptr);

    engine::Button& version = *options->Widgets().versionButton.Get();
    // The taps follow each other without a frame in between. The count comes from the popup's own
    // constant, so the test follows if that changes.
    for (int tap = 0; tap < framework::SettingsPopup::VersionTapsToCopy; ++tap) {
        version.ClickEvent.Raise();
    }
    const std::string user = Root().Resolve<OrbAnalyticsService>().UserId();
    EXPECT_EQ(user.size(), 64u);
    // The clipboard must hold the id alone, without a label or other text.
    EXPECT_EQ(engine::ClipboardText(), user);
}

// Stands outside the fixture because it boots twice on one folder, with the first game gone before
// the second starts.
TEST(ApplicationFrame, ARestartInTheSameBootKeepsTheTimeServicesCalibration) {
    engine::TempFolder folder;
    const LaunchOptions options = [&] {
        LaunchOptions launch;
        launch.dataDir = folder / "data";
        launch.consent = ConsentAnswer::Accept;
        return launch;
    }();
    {
        // Made before the game, because the time service logs its line while the game boots.
        engine::LogCapture log;
        BootedGame first(options);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "[TimeService] IsValid False"));
    }
    EXPECT_TRUE(std::filesystem::exists(folder / "data" / "MonotonicClockData.data"));
    // The calibration counts as this boot's once the boot clock has moved past its snapshot.
    const std::int64_t snapshot = engine::BootSeconds();
    // The service wants a reading strictly above its snapshot, and the clock counts whole seconds.
    // Waiting for the next second, at most about one, makes sure of it: with 500 stored, the
    // second start reads at least 501.
    while (engine::BootSeconds() == snapshot) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // A fresh capture, so that only the second start can supply the line.
    engine::LogCapture log;
    BootedGame second(options);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "[TimeService] IsValid True"));
}

// Puts a crash report in place by hand and starts twice on that folder; the first start must warn
// of it and the second must not.
TEST(ApplicationFrame, AStartSwitchesCrashCollectionOnAndWarnsOnceOfTheLastRunsCrash) {
    engine::TempFolder folder;
    LaunchOptions options;
    options.dataDir = folder / "data";
    const std::filesystem::path crashes = folder / "data" / "crashes";
    // The folder has to exist first, since opening a file for writing does not create its parents.
    std::filesystem::create_directories(crashes);
    // The temporary stream closes at the end of this statement, so the report is complete on disk
    // before the game boots.
    std::ofstream(crashes / "crash-20260101-000000-7.txt") << "crash report\n";
    // The warning is expected to give the report's path with .seen.txt in place of .txt, not the
    // name written above.
    const std::string warning = "An earlier run crashed; its report is " +
                                (crashes / "crash-20260101-000000-7.seen.txt").string();
    {
        // Has to exist before the boot, as the warning is expected by the time the constructor
        // returns.
        engine::LogCapture log;
        BootedGame first(options);
        EXPECT_TRUE(first.GetWorld()
                        .Module<RootLifetimeScope>()
                        .Scope()
                        .Resolve<FirebaseService>()
                        .IsInitialized());
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, warning));
    }
    engine::LogCapture log;
    BootedGame second(options);
    // Looks for the same text as before, so other warnings of the second start do not matter.
    EXPECT_FALSE(log.Contains(engine::LogLevel::Warning, warning));
}

}  // namespace
}  // namespace farmshop
