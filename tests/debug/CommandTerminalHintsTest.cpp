/*
 * Checks the text shown under a command line while it is typed, and the completion of a shortened
 * name to a full command. Both work from the registered commands that start with the line's first
 * word, in any case. The fixture's AddCash and AddGems share the start "Add", so a few letters
 * more or less decide between one match, several and none. The hint object keeps the last list and
 * builds a new one only when the text's length changes.
 */
#include "debug/CommandTerminalHints.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "debug/CommandHandlers.h"
#include "debug/HelpCommand.h"
#include "engine/core/Log.h"
#include "services/core/DummyCommandHandlers.h"
#include "services/core/MakeCommand.h"

namespace farmshop {
namespace {

using engine::LogCapture;
using engine::LogLevel;

class TerminalHints : public testing::Test {
protected:
    // Leaves Help out, so a test that needs it registers it separately.
    void AddCashAndGems() {
        for (const char* name : {"AddCash", "AddGems"}) {
            commands.RegisterCommandHandler(MakeCommand(this, name, "Adds to the wallet",
                                                        {"amount"},
                                                        std::function<void(int)>([](int) {})));
        }
    }

    CommandHandlers commands;
};

TEST_F(TerminalHints, ListsTheCommandsStartingWithTheFirstWord) {
    commands.RegisterCommandHandler(MakeHelpCommand(this, commands));
    AddCashAndGems();
    struct Case {
        const char* text;
        std::string list;
    };
    // The typed part is coloured in the registered spelling, so "ADD" shows as Add. Only a single
    // match has its remaining letters coloured too: "he" gives He and lp. With "addcash 5" nothing
    // remains, which leaves an empty colour pair, and the parameter being typed takes the first
    // colour.
    const Case cases[] = {
        {"he",
         "<color=#0079FF>He</color><color=#00D1FF>lp</color> - Lists all available commands with "
         "description"},
        {"ADD",
         "<color=#0079FF>Add</color>Cash [amount] - Adds to the wallet\n"
         "<color=#0079FF>Add</color>Gems [amount] - Adds to the wallet"},
        {"addc",
         "<color=#0079FF>AddC</color><color=#00D1FF>ash</color> [amount] - Adds to the wallet"},
        {"addcash 5",
         "<color=#0079FF>AddCash</color><color=#00D1FF></color><color=#0079FF> [amount]</color> - "
         "Adds to the wallet"},
        {"   ", "Invalid command string."},
        {"zz", "No commands start with provided text."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(CommandTerminalHints::CommandList(c.text, commands), c.list);
    }
}

TEST_F(TerminalHints, RefreshesOnlyWhenTheLengthChanges) {
    AddCashAndGems();
    CommandTerminalHints hints(commands);
    // The first call refreshes even for an empty text, so the help shows before a letter is typed.
    EXPECT_TRUE(hints.RefreshHintText(""));
    EXPECT_EQ(hints.Text(), CommandTerminalHints::HelpText);
    EXPECT_TRUE(hints.RefreshHintText("zz"));
    EXPECT_EQ(hints.Text(), "No commands start with provided text.");
    // Same length: a terminal asks every frame, and the list stays as it was.
    EXPECT_FALSE(hints.RefreshHintText("ad"));
    EXPECT_EQ(hints.Text(), "No commands start with provided text.");
    // Three letters after two: the length differs again, so the list catches up with the text.
    EXPECT_TRUE(hints.RefreshHintText("add"));
    EXPECT_NE(hints.Text().find("</color>Gems [amount]"), std::string::npos);
}

TEST_F(TerminalHints, TheDummyRegistryMatchesNothing) {
    // Asked for "help", the dummy offers no match, so the list is the ordinary text for an unknown
    // start.
    const DummyCommandHandlers dummy;
    EXPECT_EQ(CommandTerminalHints::CommandList("help", dummy),
              "No commands start with provided text.");
}

TEST_F(TerminalHints, FormsTheCommandOfTheOneMatchOrSaysWhyNot) {
    commands.RegisterCommandHandler(MakeHelpCommand(this, commands));
    AddCashAndGems();
    struct Case {
        const char* input;
        std::optional<std::string> command;
        const char* error;
    };
    // Only the first word is replaced; the rest is kept as typed, quotes included. Two matches are
    // an error rather than a choice of the first, and an empty line gives "No command " with
    // nothing after it.
    const Case cases[] = {
        {"he", "Help", ""},
        {"addc 500", "AddCash 500", ""},
        {"ADDCASH \"5\"", "AddCash \"5\"", ""},
        {"add 5", std::nullopt, "There are more than one matching command"},
        {"zz 1", std::nullopt, "No command zz 1"},
        {"", std::nullopt, "No command "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        const LogCapture capture;
        EXPECT_EQ(CommandTerminalHints::TryGetCommandString(c.input, commands), c.command);
        // One comparison serves both kinds of case: Contains must be true where an error is given
        // and false where it is empty.
        EXPECT_EQ(capture.Contains(LogLevel::Error, c.error), *c.error != '\0');
    }
}

}  // namespace
}  // namespace farmshop
