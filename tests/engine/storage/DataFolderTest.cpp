/*
 * Pins the order in which the save folder and the data root are chosen. ResolveDataFolder tries
 * the override, the application's variable, XDG_DATA_HOME and then HOME, and creates the folder it
 * settles on; ResolveDataRoot tries the override, its variable and the built-in root. Tests whose
 * outcome depends on the environment set it through ScopedEnvironment, so the settings of the
 * machine do not decide the result.
 */
#include "engine/storage/DataFolder.h"

#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "tests/support/ScopedEnvironment.h"
#include "tests/support/TempFolder.h"

namespace engine {
namespace {

// An application that is not the game, so nothing here passes by reading the game's names.
const DataFolderSettings kSettings{.application = "testapp",
                                   .folderVariable = "TESTAPP_DATA_DIR",
                                   .rootVariable = "TESTAPP_DATA_ROOT",
                                   .builtInRoot = "/built/in/root"};

// An unset variable is nullopt and one set to nothing is an empty string. They are kept apart
// because the choice must pass over both.
struct FolderCase {
    const char* name;
    bool useOverride;
    std::optional<std::string> dataDir;  // TESTAPP_DATA_DIR, relative to the temporary folder
    std::optional<std::string> xdg;      // XDG_DATA_HOME, likewise
    std::optional<std::string> home;
    std::string expected;
};

TEST(DataFolder, TakesTheFirstSettingThatIsGiven) {
    // Going down the rows, settings drop out in order of precedence and the next one shows
    // through. The variable names the folder itself, while XDG_DATA_HOME has testapp added and
    // HOME has .local/share/testapp.
    const FolderCase cases[] = {
        {"override wins", true, "env", "xdg", "home", "override"},
        {"variable", false, "env", "xdg", "home", "env"},
        {"empty variable is unset", false, "", "xdg", "home", "xdg/testapp"},
        {"xdg", false, std::nullopt, "xdg", "home", "xdg/testapp"},
        {"home", false, std::nullopt, std::nullopt, "home", "home/.local/share/testapp"},
    };
    for (const FolderCase& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder temp;
        auto inTemp = [&](const std::optional<std::string>& value) -> std::optional<std::string> {
            // An empty value must stay empty: joined to the temporary folder it would become a
            // real path, and the row for the empty variable would test nothing.
            if (!value || value->empty()) {
                return value;
            }
            return (temp / *value).string();
        };
        ScopedEnvironment environment({{"TESTAPP_DATA_DIR", inTemp(c.dataDir)},
                                       {"XDG_DATA_HOME", inTemp(c.xdg)},
                                       {"HOME", inTemp(c.home)}});
        std::optional<std::filesystem::path> override;
        if (c.useOverride) {
            override = temp / "override";
        }
        std::filesystem::path folder = ResolveDataFolder(kSettings, override);
        EXPECT_EQ(folder, temp / c.expected);
        // Nothing above creates this folder, so it exists only if the resolver made it, missing
        // parents included.
        EXPECT_TRUE(std::filesystem::is_directory(folder));
    }
}

TEST(DataFolder, RelativeXdgDataHomeIsIgnored) {
    TempFolder temp;
    // HOME is absolute and stands next in line, so the result shows that the relative value was
    // passed over.
    ScopedEnvironment environment({{"TESTAPP_DATA_DIR", std::nullopt},
                                   {"XDG_DATA_HOME", "relative/share"},
                                   {"HOME", temp.Path().string()}});
    EXPECT_EQ(ResolveDataFolder(kSettings, std::nullopt), temp / ".local/share/testapp");
}

TEST(DataFolder, RelativeOverrideBecomesAbsolute) {
    TempFolder temp;
    // The working directory belongs to the whole process, so it is put back before the check. The
    // path is compared after that, and must have been made absolute while the temporary folder was
    // current.
    std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(temp.Path());
    std::filesystem::path folder = ResolveDataFolder(kSettings, std::filesystem::path("saves"));
    std::filesystem::current_path(previous);
    EXPECT_EQ(folder, temp / "saves");
}

TEST(DataFolder, FolderThatCannotBeCreatedThrowsNamingIt) {
    TempFolder temp;
    // A plain file already holds the name, so no folder can be made there.
    WriteText(temp / "taken", "a file, not a folder");
    try {
        ResolveDataFolder(kSettings, temp / "taken");
        FAIL() << "expected an error";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find((temp / "taken").string()), std::string::npos)
            << error.what();
    }
}

// The message names the application's own variable, the one its user can set.
TEST(DataFolder, NoHomeAndNoSettingThrows) {
    // HOME is normally set on the machine that runs the tests, so it has to be removed explicitly
    // to reach this error.
    ScopedEnvironment environment({{"TESTAPP_DATA_DIR", std::nullopt},
                                   {"XDG_DATA_HOME", std::nullopt},
                                   {"HOME", std::nullopt}});
    try {
        ResolveDataFolder(kSettings, std::nullopt);
        FAIL() << "expected an error";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("TESTAPP_DATA_DIR"), std::string::npos)
            << error.what();
    }
}

TEST(DataRoot, OverrideThenVariableThenBuiltInRoot) {
    ScopedEnvironment environment({{"TESTAPP_DATA_ROOT", "/from/variable"}});
    EXPECT_EQ(ResolveDataRoot(kSettings, std::filesystem::path("/from/override")),
              "/from/override");
    EXPECT_EQ(ResolveDataRoot(kSettings, std::nullopt), "/from/variable");
    // The first ScopedEnvironment is still alive, and this one unsets the variable on top of it,
    // which leaves just the built-in root.
    ScopedEnvironment unset({{"TESTAPP_DATA_ROOT", std::nullopt}});
    EXPECT_EQ(ResolveDataRoot(kSettings, std::nullopt), "/built/in/root");
}

}  // namespace
}  // namespace engine
