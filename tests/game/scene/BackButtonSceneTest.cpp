// The back key, the quit question, the frame's options screen and the tap-to-continue overlay
// in the real farm scene.
#include <gtest/gtest.h>

#include "engine/core/LifetimeScope.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/platform/Clipboard.h"
#include "game/ui/AndroidBackButtonService.h"
#include "game/ui/FrameworkSettingsPopup.h"
#include "game/ui/PopupManager.h"
#include "game/ui/QuitGamePopup.h"
#include "game/ui/SettingsPopup.h"
#include "game/ui/TapToContinue.h"
#include "game/ui/UISettingsButton.h"
#include "services/core/ICommandHandlers.h"
#include "tests/game/scene/FarmSceneTest.h"

namespace farmshop {
namespace {

// Keeps what is registered, so a test can run a command as the console would.
class RecordingCommands final : public ICommandHandlers {
public:
    // The pointers lead into the vector and hold only until the next command is registered or
    // removed.
    std::vector<const CommandHandler*> Handlers() const override {
        std::vector<const CommandHandler*> all;
        for (const CommandHandler& handler : handlers) {
            all.push_back(&handler);
        }
        return all;
    }
    // Compares the whole line with the command name and passes no arguments, so only commands that
    // need none can be run this way. A command must not register or remove handlers while it runs,
    // because the loop is walking the same vector.
    void HandleCommand(std::string_view commandLine) override {
        for (const CommandHandler& handler : handlers) {
            if (handler.CommandName == commandLine) {
                handler.Invoke({});
            }
        }
    }
    void RegisterCommandHandler(CommandHandler handler) override {
        handlers.push_back(std::move(handler));
    }
    // The owner pointer is the only key for removal, so one call takes back everything that object
    // registered.
    void UnregisterCommandHandlers(const void* owner) override {
        std::erase_if(handlers, [owner](const CommandHandler& h) { return h.Owner == owner; });
    }
    // Removes nothing and says so; removal in this class goes by owner.
    bool UnregisterCommandHandler(std::string_view) override { return false; }

    std::vector<CommandHandler> handlers;
};

// Fixture that starts the farm scene under a root scope holding the recording commands, then
// drives it with the back key and taps on real buttons.
class BackButtonSceneTest : public FarmSceneTest {
protected:
    ~BackButtonSceneTest() override { world.reset(); }  // before the commands it holds
    void StartSession() {
        engine::LifetimeScope::Builder builder;
        builder.RegisterInstance(commands).As<ICommandHandlers>();
        // The context gets only a raw pointer to this scope, so the fixture owns it and must keep
        // it alive as long as the scene.
        root = builder.Build();
        GameSceneContext context;
        context.rootScope = root.get();
        FarmSceneTest::StartSession(std::move(context));
        Frames(30);  // past the opening popups' time to show
    }
    // The key is held for one frame so that the scene sees the press, then released. The settle
    // frames give a popup time to open or close before the test looks at it.
    void PressBack(int settle = 30) {
        engine::Input& input = world->Module<engine::Input>();
        input.PressKey(engine::Key::Escape);
        Frames(1);
        input.ReleaseKey(engine::Key::Escape);
        Frames(settle);
    }
    PopupManager& Popups() { return *Session().GetPopupManager(); }
    // The game's SettingsPopup and framework::SettingsPopup are different types, so the template
    // argument decides which of the two screens is meant.
    template <class P>
    P& PopupOf() {
        return *Popups().GetPopupOfType<P>();
    }
    std::vector<std::string> OpenNames() {
        std::vector<std::string> names;
        for (const Popup* popup : Popups().GetOpenPopups()) {
            names.push_back(popup->GetGameObject().Name());
        }
        return names;
    }
    // Takes the player's way: the gear opens the settings, and their "more" button opens the
    // options screen above them.
    void OpenOptionsThroughTheSettings() {
        ASSERT_NE(Tap(*world->FindFirstObjectByType<UISettingsButton>()->GetButton(), 30), nullptr);
        ASSERT_TRUE(PopupOf<SettingsPopup>().IsOpen());
        ASSERT_NE(Tap(*PopupOf<SettingsPopup>().Widgets().moreButton, 30), nullptr);
        ASSERT_TRUE(PopupOf<framework::SettingsPopup>().IsOpen());
    }
    // The options screen must already be open, since the taps go to the real button.
    void TapVersion(int times) {
        for (int i = 0; i < times; ++i) {
            ASSERT_NE(Tap(*PopupOf<framework::SettingsPopup>().Widgets().versionButton, 0),
                      nullptr);
        }
    }

    // Declared before root, so it is destroyed after the scope that refers to it.
    RecordingCommands commands;
    std::unique_ptr<engine::LifetimeScope> root;  // the root the scene's scope reaches them through
};

TEST_F(BackButtonSceneTest, BackClosesThePopupsOneByOneThenAsksToQuitAndYesQuits) {
    StartSession();
    OpenOptionsThroughTheSettings();
    EXPECT_FALSE(PopupOf<SettingsPopup>().IsOpen()) << "hidden under the options";

    PressBack();
    EXPECT_FALSE(PopupOf<framework::SettingsPopup>().IsOpen());
    EXPECT_TRUE(PopupOf<SettingsPopup>().IsOpen()) << "back where the options were opened";
    PressBack();
    EXPECT_FALSE(Popups().IsShowingPopup());
    EXPECT_FALSE(world->QuitRequested());

    PressBack();
    EXPECT_EQ(OpenNames(), std::vector<std::string>{"QuitGamePopup"});
    const AndroidBackButtonService& backButton =
        *world->FindFirstObjectByType<AndroidBackButtonService>();
    // One action stays registered while no popup is open, and the question adds its own on top.
    // Closing the question brings the count back to 1.
    EXPECT_EQ(backButton.ActionCount(), 2u) << "the question answers the back key itself";
    PressBack();
    EXPECT_FALSE(Popups().IsShowingPopup()) << "back again closes the question";
    EXPECT_EQ(backButton.ActionCount(), 1u);
    PressBack();
    ASSERT_TRUE(PopupOf<QuitGamePopup>().IsOpen());
    // "No" has the same result as the back key: the question closes and nothing quits.
    ASSERT_NE(Tap(*PopupOf<QuitGamePopup>().Widgets().noButton, 30), nullptr);
    EXPECT_FALSE(Popups().IsShowingPopup());
    EXPECT_FALSE(world->QuitRequested());

    PressBack();
    ASSERT_NE(Tap(*PopupOf<QuitGamePopup>().Widgets().yesButton), nullptr);
    EXPECT_TRUE(world->QuitRequested());
}

// The tap count lives only while the screen shows; the tenth tap copies and starts again.
TEST_F(BackButtonSceneTest, TenTapsOnTheVersionCopyTheUserIdAndClosingRestartsTheCount) {
    StartSession();
    OpenOptionsThroughTheSettings();
    // A known text tells a copied empty id apart from no copy at all.
    engine::SetClipboardText("before");
    TapVersion(5);
    PressBack();
    ASSERT_NE(Tap(*PopupOf<SettingsPopup>().Widgets().moreButton, 30), nullptr);
    // 5 taps before closing and 9 after make 14. Had the count survived the closing, the fifth of
    // these would have been the tenth tap and copied already.
    TapVersion(9);
    EXPECT_EQ(engine::ClipboardText(), "before");
    TapVersion(1);
    EXPECT_EQ(engine::ClipboardText(), "") << "the scene's user id, none yet";
    // The copying tap sets the count back to 0, so the next copy needs ten more.
    EXPECT_EQ(PopupOf<framework::SettingsPopup>().VersionClickedCounter(), 0);
}

TEST_F(BackButtonSceneTest, TheOverlayLocksTheBackButtonUntilItIsTappedAway) {
    StartSession();
    std::vector<std::string> names;
    for (const CommandHandler& handler : commands.handlers) {
        names.push_back(handler.CommandName);
    }
    // Both commands are registered by the scene's start, in this order, even though the overlay is
    // still inactive.
    EXPECT_EQ(names, (std::vector<std::string>{"ToggleInputBlocker", "ShowTapToContinue"}));
    // The argument includes inactive objects, without which the hidden overlay would not be found.
    auto* overlay = world->FindFirstObjectByType<TapToContinue>(true);
    ASSERT_NE(overlay, nullptr);
    EXPECT_FALSE(overlay->GetGameObject().ActiveSelf());

    commands.HandleCommand("ShowTapToContinue");
    // These 30 frames must end within the 0.8 s wait and the 30 after them beyond it, so the
    // checks rely on a frame step between about 13 and 27 ms.
    Frames(30);
    ASSERT_TRUE(overlay->GetGameObject().ActiveSelf());
    const engine::Transform& text = *overlay->Widgets().textTransform;
    EXPECT_FLOAT_EQ(text.LocalScale().x, 1.0f) << "the pulse waits 0.8 s";
    Frames(30);
    EXPECT_GT(text.LocalScale().x, 1.0f);
    EXPECT_LE(text.LocalScale().x, 1.05f);
    PressBack();
    EXPECT_FALSE(Popups().IsShowingPopup()) << "locked: no quit question";

    // The overlay's own object has to receive the tap, and that tap both hides it and frees the
    // back key.
    ASSERT_EQ(Tap(*overlay->Widgets().button, 30), &overlay->GetGameObject());
    EXPECT_FALSE(overlay->GetGameObject().ActiveSelf());
    PressBack();
    EXPECT_TRUE(PopupOf<QuitGamePopup>().IsOpen());

    // Ends the world early, while the commands still exist, to see what its objects leave behind.
    // The destructor's reset then finds nothing to do.
    world.reset();
    EXPECT_TRUE(commands.handlers.empty())
        << "the overlay and the blocker take their commands back";
}

}  // namespace
}  // namespace farmshop
