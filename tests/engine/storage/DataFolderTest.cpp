#include "engine/storage/DataFolder.h"

#include <cstdlib>
#include <map>

#include <gtest/gtest.h>

#include "tests/support/TempFolder.h"

namespace engine {
namespace {

// Sets the variables a test names and puts every variable it touches back afterwards.
class Environment {
public:
    explicit Environment(
        std::initializer_list<std::pair<std::string, std::optional<std::string>>> values) {
        for (const auto& [name, value] : values) {
            const char* old = std::getenv(name.c_str());
            _saved[name] = old ? std::optional<std::string>(old) : std::nullopt;
            Apply(name, value);
        }
    }
    ~Environment() {
        for (const auto& [name, value] : _saved) {
            Apply(name, value);
        }
    }
    Environment(const Environment&) = delete;
    Environment& operator=(const Environment&) = delete;

private:
    static void Apply(const std::string& name, const std::optional<std::string>& value) {
        if (value) {
            ::setenv(name.c_str(), value->c_str(), 1);
        } else {
            ::unsetenv(name.c_str());
        }
    }

    std::map<std::string, std::optional<std::string>> _saved;
};

struct FolderCase {
    const char* name;
    bool useOverride;
    std::optional<std::string> dataDir;  // FARMSHOP_DATA_DIR, relative to the temporary folder
    std::optional<std::string> xdg;      // XDG_DATA_HOME, likewise
    std::optional<std::string> home;
    std::string expected;
};

TEST(DataFolder, TakesTheFirstSettingThatIsGiven) {
    const FolderCase cases[] = {
        {"override wins", true, "env", "xdg", "home", "override"},
        {"variable", false, "env", "xdg", "home", "env"},
        {"empty variable is unset", false, "", "xdg", "home", "xdg/farmshop"},
        {"xdg", false, std::nullopt, "xdg", "home", "xdg/farmshop"},
        {"home", false, std::nullopt, std::nullopt, "home", "home/.local/share/farmshop"},
    };
    for (const FolderCase& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder temp;
        auto inTemp = [&](const std::optional<std::string>& value) -> std::optional<std::string> {
            if (!value || value->empty()) {
                return value;
            }
            return (temp / *value).string();
        };
        Environment environment({{"FARMSHOP_DATA_DIR", inTemp(c.dataDir)},
                                 {"XDG_DATA_HOME", inTemp(c.xdg)},
                                 {"HOME", inTemp(c.home)}});
        std::optional<std::filesystem::path> override;
        if (c.useOverride) {
            override = temp / "override";
        }
        std::filesystem::path folder = ResolveDataFolder(override);
        EXPECT_EQ(folder, temp / c.expected);
        EXPECT_TRUE(std::filesystem::is_directory(folder));
    }
}

TEST(DataFolder, RelativeXdgDataHomeIsIgnored) {
    TempFolder temp;
    Environment environment({{"FARMSHOP_DATA_DIR", std::nullopt},
                             {"XDG_DATA_HOME", "relative/share"},
                             {"HOME", temp.Path().string()}});
    EXPECT_EQ(ResolveDataFolder(std::nullopt), temp / ".local/share/farmshop");
}

TEST(DataFolder, RelativeOverrideBecomesAbsolute) {
    TempFolder temp;
    std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(temp.Path());
    std::filesystem::path folder = ResolveDataFolder(std::filesystem::path("saves"));
    std::filesystem::current_path(previous);
    EXPECT_EQ(folder, temp / "saves");
}

TEST(DataFolder, FolderThatCannotBeCreatedThrowsNamingIt) {
    TempFolder temp;
    WriteText(temp / "taken", "a file, not a folder");
    try {
        ResolveDataFolder(temp / "taken");
        FAIL() << "expected an error";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find((temp / "taken").string()), std::string::npos)
            << error.what();
    }
}

TEST(DataFolder, NoHomeAndNoSettingThrows) {
    Environment environment({{"FARMSHOP_DATA_DIR", std::nullopt},
                             {"XDG_DATA_HOME", std::nullopt},
                             {"HOME", std::nullopt}});
    EXPECT_THROW(ResolveDataFolder(std::nullopt), std::runtime_error);
}

TEST(DataRoot, OverrideThenVariableThenBuildDefault) {
    Environment environment({{"FARMSHOP_DATA_ROOT", "/from/variable"}});
    EXPECT_EQ(ResolveDataRoot(std::filesystem::path("/from/override")), "/from/override");
    EXPECT_EQ(ResolveDataRoot(std::nullopt), "/from/variable");
    Environment unset({{"FARMSHOP_DATA_ROOT", std::nullopt}});
    const std::filesystem::path root = ResolveDataRoot(std::nullopt);
    EXPECT_EQ(root, std::filesystem::path(FARMSHOP_CONFIGURED_DATA_ROOT));
    EXPECT_TRUE(std::filesystem::is_directory(root)) << root;
}

}  // namespace
}  // namespace engine
