/*
 * Checks which folders the engine's resolvers choose for the names in GameFolders, by arranging
 * environment variables and comparing the resulting path. Every variable that matters to a case is
 * set or cleared explicitly, so the developer's own settings do not decide the outcome.
 */
#include "app/GameFolders.h"

#include <filesystem>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "tests/support/ScopedEnvironment.h"
#include "tests/support/TempFolder.h"

namespace farmshop {
namespace {

using engine::ScopedEnvironment;
using engine::TempFolder;

// The folders the README promises players and designers, under the names it gives them.
struct DocumentedFolder {
    const char* name;
    std::optional<std::string> dataDir;  // FARMSHOP_DATA_DIR, relative to the temporary folder
    std::optional<std::string> xdg;      // XDG_DATA_HOME, likewise
    std::string expected;
};

TEST(GameFolders, SavesGoWhereTheReadmeSays) {
    // The rows go down the order of precedence. The first sets both variables, so "saves" must win
    // over "xdg". FARMSHOP_DATA_DIR is taken as it is, while the two fallbacks get a farmshop
    // folder appended.
    const DocumentedFolder cases[] = {
        {"FARMSHOP_DATA_DIR first", "saves", "xdg", "saves"},
        {"then XDG_DATA_HOME", std::nullopt, "xdg", "xdg/farmshop"},
        {"then the home folder", std::nullopt, std::nullopt, "home/.local/share/farmshop"},
    };
    for (const DocumentedFolder& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder temp;
        // An absent value stays absent, so the variable is cleared instead of pointing at the
        // temporary folder itself.
        const auto inTemp = [&](const std::optional<std::string>& value) {
            return value ? std::optional((temp / *value).string()) : std::nullopt;
        };
        ScopedEnvironment environment({{"FARMSHOP_DATA_DIR", inTemp(c.dataDir)},
                                       {"XDG_DATA_HOME", inTemp(c.xdg)},
                                       {"HOME", (temp / "home").string()}});
        EXPECT_EQ(engine::ResolveDataFolder(GameFolders(), std::nullopt), temp / c.expected);
    }
}

TEST(GameFolders, DesignerDataComesFromFarmshopDataRootElseTheBuildsDataFolder) {
    ScopedEnvironment environment({{"FARMSHOP_DATA_ROOT", "/from/variable"}});
    EXPECT_EQ(engine::ResolveDataRoot(GameFolders(), std::nullopt), "/from/variable");
    // Laid over the first environment, which is still in scope, to take the variable away again.
    ScopedEnvironment unset({{"FARMSHOP_DATA_ROOT", std::nullopt}});
    const std::filesystem::path root = engine::ResolveDataRoot(GameFolders(), std::nullopt);
    // The build's folder differs between machines, so it is recognised by a file it must contain.
    EXPECT_TRUE(std::filesystem::is_regular_file(root / "balance.json")) << root;
}

}  // namespace
}  // namespace farmshop
