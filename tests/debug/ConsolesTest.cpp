// The window console and the phone terminal in the farm scene as GameScene builds it, over the
// working command registry (or the shipped, inert one), driven by keys and typed text through
// the world's input.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "debug/CommandHandlers.h"
#include "debug/CommandTerminal.h"
#include "debug/CommandTerminalHints.h"
#include "debug/CommandTerminalHintsCanvas.h"
#include "debug/DebugTools.h"
#include "debug/PCTerminalConsole.h"
#include "engine/core/GameObject.h"
#include "engine/core/LifetimeScope.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/ui/Label.h"
#include "engine/ui/TextField.h"
#include "game/ui/PopupManager.h"
#include "services/core/DummyCommandHandlers.h"
#include "tests/game/scene/FarmSceneTest.h"

namespace farmshop {
namespace {

// Help's own entry in its listing, which marks in an output or a log that Help has run.
constexpr const char* kHelpLine = "Help - Lists all available commands with description";

class ConsolesTest : public FarmSceneTest {
protected:
    // This class's members are destroyed before those of the base, so a world left to the base
    // would outlive the registry and the scope.
    ~ConsolesTest() override { world.reset(); }  // before the registry its objects hold

    // The farm with both terminals, their commands in `registry`.
    void StartFarm(ICommandHandlers& registry) {
        // The scope has to hold the registry before the session and the consoles are made, as both
        // are given this scope.
        engine::LifetimeScope::Builder builder;
        builder.RegisterInstance(registry).As<ICommandHandlers>();
        root = builder.Build();
        GameSceneContext context;
        // A plain pointer: `root` stays the owner and has to outlast the session.
        context.rootScope = root.get();
        StartSession(std::move(context));
        AddConsoles(*world, *root);
        Frames(30);  // past the opening popups' time to show
    }
    engine::Input& Input() { return world->Module<engine::Input>(); }
    // Press and release each get a frame of their own, so the key is down for one tick and a
    // second Press counts as a new one.
    void Press(engine::Key key) {
        Input().PressKey(key);
        Frames(1);
        Input().ReleaseKey(key);
        Frames(1);
    }
    // Text and keys are separate input: this adds characters without pressing a key, and the frame
    // lets the focused line take them.
    void Type(const std::string& text) {
        Input().AddText(text);
        Frames(1);
    }
    PCTerminalConsole& Console() { return *world->FindFirstObjectByType<PCTerminalConsole>(); }
    CommandTerminal& Terminal() { return *world->FindFirstObjectByType<CommandTerminal>(); }
    engine::TextField& ConsoleField() {
        return *Console().GetGameObject().GetComponentInChildren<engine::TextField>(true);
    }
    // The hint list's text; empty when no list is up.
    std::string Hints() const {
        const auto* hints = world->FindFirstObjectByType<CommandTerminalHintsCanvas>();
        return hints != nullptr
                   ? hints->GetGameObject().GetComponentInChildren<engine::Label>()->Text()
                   : "";
    }
    // What the console shows under its line; empty when hidden.
    std::string Output() const {
        const engine::GameObject* output = world->Find("ConsoleOutput");
        return output != nullptr ? output->GetComponentInChildren<engine::Label>()->Text() : "";
    }
    // Returns a copy, so a position stored earlier does not follow the farmer.
    glm::vec3 FarmerAt() { return Session().GetPlayer()->GetTransform().Position(); }

    CommandHandlers commands;
    DummyCommandHandlers shipped;
    // Declared after the registries and so destroyed before them, as the scope refers to one of
    // them.
    std::unique_ptr<engine::LifetimeScope> root;
};

TEST_F(ConsolesTest, TheBackquoteOpensTheConsoleWithTheHelpAndClosesItAgain) {
    StartFarm(commands);
    ASSERT_FALSE(Console().IsOpen());
    EXPECT_EQ(Hints(), "");

    Press(engine::Key::BackQuote);
    ASSERT_TRUE(Console().IsOpen());
    EXPECT_TRUE(ConsoleField().Focused());
    EXPECT_TRUE(Input().TextInputActive());
    EXPECT_EQ(ConsoleField().Text(), "") << "the backquote is not typed into the line";
    EXPECT_EQ(Hints(), CommandTerminalHints::HelpText);

    // Any line that is run leaves some output, even an unknown one, as the shipped registry's test
    // shows. The empty output below therefore proves that closing dropped this text.
    Type("ToggleInput");
    Press(engine::Key::BackQuote);
    EXPECT_FALSE(Console().IsOpen());
    EXPECT_EQ(Hints(), "") << "the hint list goes with it";
    EXPECT_FALSE(Input().TextInputActive());
    EXPECT_EQ(Output(), "") << "closing runs nothing";

    Press(engine::Key::BackQuote);
    EXPECT_EQ(ConsoleField().Text(), "") << "a fresh line each time";
}

TEST_F(ConsolesTest, TypingHeShowsHelpInTwoColoursAndEnterRunsItAndShowsItsLines) {
    StartFarm(commands);
    Press(engine::Key::BackQuote);
    Type("he");
    EXPECT_EQ(Hints(),
              "<color=#0079FF>He</color><color=#00D1FF>lp</color> - Lists all available commands "
              "with description");

    // "he" is no command's full name; it runs because Help is its only match.
    Press(engine::Key::Return);
    EXPECT_FALSE(Console().IsOpen());
    const std::string output = Output();
    EXPECT_NE(output.find(kHelpLine), std::string::npos) << output;
    EXPECT_NE(output.find("ToggleInputBlocker - Toggles active state of input blocker"),
              std::string::npos)
        << "the scene's own commands are listed too";

    // The cast drops a part of a frame; the two extra frames make up for it and carry the clock
    // past the end of the display time.
    Frames(static_cast<int>(PCTerminalConsole::OutputSeconds / kFrame) + 2);
    EXPECT_EQ(Output(), "") << "the result shows for a few seconds";
}

TEST_F(ConsolesTest, KeysTypedInTheConsoleNeitherMoveTheFarmerNorAskToQuit) {
    StartFarm(commands);
    Press(engine::Key::BackQuote);
    const glm::vec3 start = FarmerAt();
    // Held down, not tapped, so the farmer has 30 frames in which to move if the console lets the
    // keys through.
    Input().PressKey(engine::Key::W);
    Input().PressKey(engine::Key::RightArrow);
    // The letter that comes with the held key; it has to land in the line while the key itself
    // does nothing.
    Type("w");
    Frames(30);
    Press(engine::Key::Escape);
    // Released before the console closes, so the steering checked at the end comes from a new
    // press.
    Input().ReleaseKey(engine::Key::W);
    Input().ReleaseKey(engine::Key::RightArrow);
    Frames(30);

    // The two limits lie far apart: under 0.01 counts as standing still here, over 0.1 as walking
    // below, after the same 30 frames.
    EXPECT_LT(glm::distance(FarmerAt(), start), 0.01f);
    EXPECT_FALSE(Session().GetPopupManager()->IsShowingPopup()) << "no quit question";
    EXPECT_TRUE(Console().IsOpen()) << "Escape leaves the line focused";
    EXPECT_EQ(ConsoleField().Text(), "w");

    Press(engine::Key::BackQuote);
    Input().PressKey(engine::Key::W);
    Frames(30);
    EXPECT_GT(glm::distance(FarmerAt(), start), 0.1f) << "closed, the keys steer again";
}

TEST_F(ConsolesTest, ThePhoneTerminalRunsTheConfirmedLineAndDropsACancelledOne) {
    StartFarm(commands);
    // The keyboard is checked one frame after the request.
    Terminal().OpenTerminalKeyboard();
    Frames(1);
    EXPECT_TRUE(Terminal().KeyboardOpen());
    EXPECT_TRUE(Input().TextInputActive()) << "the on-screen keyboard is up";
    EXPECT_EQ(Hints(), CommandTerminalHints::HelpText);
    Type("he");
    // A search from position 0 tests only the start of the text, so the description that follows
    // is left open.
    EXPECT_EQ(Hints().rfind("<color=#0079FF>He</color><color=#00D1FF>lp</color>", 0), 0u);

    {
        // The inner block ends this capture before the cancelled line is typed, so the Help output
        // logged here cannot be taken for output of that line.
        const engine::LogCapture log;
        Press(engine::Key::Return);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Info, kHelpLine));
    }
    EXPECT_FALSE(Terminal().KeyboardOpen());
    EXPECT_EQ(Hints(), "");
    EXPECT_FALSE(Input().TextInputActive());

    Terminal().OpenTerminalKeyboard();
    Frames(1);
    Type("help");
    const engine::LogCapture log;
    // Escape closes the phone keyboard, whereas the window console stays open on the same key.
    Press(engine::Key::Escape);
    EXPECT_FALSE(Terminal().KeyboardOpen());
    EXPECT_FALSE(log.Contains(engine::LogLevel::Info, kHelpLine))
        << "a keyboard closed without done runs nothing";
}

TEST_F(ConsolesTest, OnlyTheFirstPhoneTerminalLivesAndOwnsHelp) {
    StartFarm(commands);
    const engine::LogCapture log;
    // Adds nothing, as both consoles are already there; the counts below would otherwise be
    // higher.
    AddConsoles(*world, *root);  // the next scene's call finds them kept
    // Built by hand to get past that check: this terminal gets the registry by injection and has
    // one frame to give way to the first.
    engine::GameObject& second = world->CreateGameObject("CommandTerminal");
    second.AddComponent<CommandTerminal>();
    root->InjectGameObject(second);
    Frames(1);

    EXPECT_EQ(world->FindObjectsByType<CommandTerminal>(true).size(), 1u);
    EXPECT_EQ(world->FindObjectsByType<PCTerminalConsole>(true).size(), 1u);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u) << "Help is registered once";
    ASSERT_EQ(
        std::ranges::count_if(commands.Handlers(),
                              [](const CommandHandler* h) { return h->CommandName == "Help"; }),
        1);

    // Destroys the one terminal left. Help disappears with it, which shows that the survivor owned
    // the command and not the terminal that gave way.
    world->Destroy(Terminal().GetGameObject());
    Frames(1);
    EXPECT_TRUE(std::ranges::none_of(
        commands.Handlers(), [](const CommandHandler* h) { return h->CommandName == "Help"; }));
}

TEST_F(ConsolesTest, TheShippedRegistryMatchesNothing) {
    StartFarm(shipped);
    Press(engine::Key::BackQuote);
    // The same letters that find Help in the working registry, so the difference lies in the
    // registry alone.
    Type("he");
    EXPECT_EQ(Hints(), "No commands start with provided text.");
    // The failed completion is shown like a result: the console's output is the error text.
    Press(engine::Key::Return);
    EXPECT_EQ(Output(), "No command he");

    Terminal().OpenTerminalKeyboard();
    Frames(1);
    // The start of ToggleInputBlocker, one of the scene's own commands, which is not found here
    // either.
    Type("toggle");
    EXPECT_EQ(Hints(), "No commands start with provided text.");
}

}  // namespace
}  // namespace farmshop
