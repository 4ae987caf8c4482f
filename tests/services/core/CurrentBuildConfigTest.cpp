/*
 * Checks how the build configuration is read, overridden, looked up and published. Parse reads
 * JSON text directly, for tests about lookups and overrides, while Load goes through a data folder
 * on disk and returns a Scope. As long as a Scope lives, its configuration is the global instance,
 * so each test must let its scopes end before the next one expects none. Failed lookups are
 * followed through the log, and damaged files through the message of the exception.
 */
#include "services/core/CurrentBuildConfig.h"

#include <filesystem>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "app/GameFolders.h"
#include "engine/core/Log.h"
#include "engine/storage/DataFile.h"
#include "engine/storage/DataFileError.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/FileIo.h"
#include "tests/support/TempFolder.h"

namespace farmshop {
namespace {

using engine::LogLevel;

// Reads the text without touching the disk. The path serves as the source's name, and no global
// instance is set.
CurrentBuildConfig Parse(const char* json, const BuildConfigOverrides& overrides = {}) {
    const engine::DataFile file = engine::DataFile::Parse(json, "data/build_config.json");
    return CurrentBuildConfig::Read(file.Reader(), overrides);
}

// Besides one ordinary value, the entries probe the reading of bools: an empty value, another
// letter case, surrounding blanks, a different word, and a word that merely starts with true.
const char* const kConfig = R"({
  "Name": "Development",
  "EnvironmentVariables": [
    { "Key": "ORBEnvironment", "Value": "development" },
    { "Key": "Empty", "Value": "" },
    { "Key": "upper", "Value": "TRUE" },
    { "Key": "spaced", "Value": "  false \t" },
    { "Key": "yes", "Value": "yes" },
    { "Key": "truthy", "Value": "truex" }
  ]
})";

TEST(CurrentBuildConfig, TheShippedFileIsTheStoreBuild) {
    // The scope is kept in a variable because the reference taken from it below is valid only
    // while it lives.
    const CurrentBuildConfig::Scope scope = CurrentBuildConfig::Load(
        engine::ResolveDataRoot(GameFolders(), std::nullopt), BuildConfigOverrides{});
    const CurrentBuildConfig& config = scope.Config();
    EXPECT_EQ(config.Name, "Store");
    EXPECT_EQ(config.GetEnvironmentVariable("ORBEnvironment"), "production");
    // Starts as the opposite of the expected value, so the lookup has to write it to pass.
    bool debug = true;
    EXPECT_TRUE(config.GetEnvironmentBoolVariable("isAppsFlyerDebugMode", debug));
    EXPECT_FALSE(debug);
}

// Each lookup with what it answers and the warning it logs, if any.
TEST(CurrentBuildConfig, LookupsAnswerAndSayWhatIsMissing) {
    const std::string notFound = " not found in environment variables!";
    const std::string notBool = " not found in environment variables or it is not a bool!";
    struct Case {
        const char* key;
        std::optional<std::string> text;  // GetEnvironmentVariable
        std::optional<bool> flag;         // GetEnvironmentBoolVariable's success and value
        std::vector<std::string> warnings;
    };
    // Bools ignore letter case and surrounding blanks, while the text lookup returns the value as
    // written. Keys are matched with their case, so orbenvironment is missing although
    // ORBEnvironment exists. A missing key makes the bool lookup warn twice, once for the text and
    // once for the bool.
    const Case cases[] = {
        {"ORBEnvironment", "development", std::nullopt, {"Key ORBEnvironment" + notBool}},
        {"Empty", "", std::nullopt, {"Key Empty" + notBool}},
        {"upper", "TRUE", true, {}},
        {"spaced", "  false \t", false, {}},
        {"yes", "yes", std::nullopt, {"Key yes" + notBool}},
        {"truthy", "truex", std::nullopt, {"Key truthy" + notBool}},
        {"missing",
         std::nullopt,
         std::nullopt,
         {"Key missing" + notFound, "Key missing" + notBool}},
        {"orbenvironment",
         std::nullopt,
         std::nullopt,
         {"Key orbenvironment" + notFound, "Key orbenvironment" + notBool}},
    };
    const CurrentBuildConfig config = Parse(kConfig);
    for (const Case& c : cases) {
        {
            // This capture ends with its block, which keeps the warnings of the two text lookups
            // out of the list compared below.
            engine::LogCapture log;
            EXPECT_EQ(config.GetEnvironmentVariable(c.key), c.text) << c.key;
            // A failed lookup must empty the caller's string, so it starts with something that
            // would be noticed if left.
            std::string text = "stale";
            EXPECT_EQ(config.GetEnvironmentVariable(c.key, text), c.text.has_value()) << c.key;
            EXPECT_EQ(text, c.text.value_or("")) << c.key;
        }
        engine::LogCapture log;
        // Starts as true for the same purpose: on failure the lookup has to set it to false.
        bool value = true;
        EXPECT_EQ(config.GetEnvironmentBoolVariable(c.key, value), c.flag.has_value()) << c.key;
        EXPECT_EQ(value, c.flag.value_or(false)) << c.key;
        std::vector<std::string> warnings;
        for (const engine::LogLine& line : log.Lines()) {
            if (line.level == LogLevel::Warning) {
                warnings.push_back(line.text);
            }
        }
        EXPECT_EQ(warnings, c.warnings) << c.key;
        // Comes after the comparison, since this overload looks the key up again. It cannot tell a
        // missing value from false.
        EXPECT_EQ(config.GetEnvironmentBoolVariable(c.key), c.flag.value_or(false)) << c.key;
    }
}

TEST(CurrentBuildConfig, OverridesReplaceOrAddVariablesAndTheName) {
    // ORBEnvironment is overridden twice and the later value wins.
    const CurrentBuildConfig config = Parse(
        kConfig,
        {.name = "QA",
         .variables = {
             {"ORBEnvironment", "staging"}, {"extra", "1"}, {"ORBEnvironment", "production"}}});
    EXPECT_EQ(config.Name, "QA");
    EXPECT_EQ(config.GetEnvironmentVariable("ORBEnvironment"), "production");
    EXPECT_EQ(config.GetEnvironmentVariable("extra"), "1");
    // Six variables from the text and the new one make seven. The replaced variable keeps its
    // place at the front, and the added one goes to the end.
    ASSERT_EQ(config.EnvironmentVariables().size(), 7u);
    EXPECT_EQ(config.EnvironmentVariables().front().value, "production");
    EXPECT_EQ(config.EnvironmentVariables().back().key, "extra");
}

TEST(CurrentBuildConfig, ADamagedFileFailsNamingFileAndField) {
    struct Case {
        const char* json;
        const char* message;
    };
    // Each message is a required beginning, not the full text. A wrong type has to reach the word
    // expected, and text cut off in the middle has no field to name, so only the file is asked
    // for.
    const Case cases[] = {
        {R"({"Name": "Store", "EnvironmentVariables": [{"Key": "a", "Value": "1"},
             {"Key": "a", "Value": "2"}]})",
         "data/build_config.json: field 'EnvironmentVariables[1].Key': the key 'a' is listed "
         "twice"},
        {R"({"EnvironmentVariables": []})", "data/build_config.json: field 'Name'"},
        {R"({"Name": "Store"})", "data/build_config.json: field 'EnvironmentVariables'"},
        {R"({"Name": "Store", "EnvironmentVariables": [{"Key": "a"}]})",
         "data/build_config.json: field 'EnvironmentVariables[0].Value'"},
        {R"({"Name": "Store", "EnvironmentVariables": [{"Key": "a", "Value": true}]})",
         "data/build_config.json: field 'EnvironmentVariables[0].Value': expected"},
        {R"({"Name": "Store", "EnvironmentVariables": {"a": "1"}})",
         "data/build_config.json: field 'EnvironmentVariables': expected"},
        {R"({"Name": "Store", )", "data/build_config.json"},
    };
    for (const Case& c : cases) {
        // A fresh folder for each case, because Load reads a real file and nothing of one case may
        // reach the next.
        engine::TempFolder temp;
        const std::filesystem::path root = temp / "data";
        std::filesystem::create_directory(root);
        engine::WriteFileAtomically(root / "build_config.json", c.json);
        try {
            const CurrentBuildConfig::Scope scope = CurrentBuildConfig::Load(root, {});
            // Reached only when Load accepts the damaged file, which would otherwise pass
            // unnoticed because the catch block is skipped.
            ADD_FAILURE() << c.json << " loaded";
        } catch (const engine::DataFileError& error) {
            EXPECT_TRUE(std::string(error.what()).starts_with(c.message))
                << c.json << ": " << error.what();
        }
        // A load that throws must not leave a half-made configuration as the instance.
        EXPECT_EQ(CurrentBuildConfig::ConfigInstance(), nullptr) << c.json;
    }
}

// Nothing of one run's configuration is left for the next.
TEST(CurrentBuildConfig, TheInstanceLastsAsLongAsItsScope) {
    EXPECT_EQ(CurrentBuildConfig::ConfigInstance(), nullptr);
    {
        const CurrentBuildConfig::Scope run(Parse(kConfig));
        ASSERT_EQ(CurrentBuildConfig::ConfigInstance(), &run.Config());
        {
            // Scopes nest: the inner one takes over the instance, and its end brings back the
            // outer configuration instead of clearing it.
            const CurrentBuildConfig::Scope inner(Parse(kConfig, {.name = "Inner"}));
            EXPECT_EQ(CurrentBuildConfig::ConfigInstance()->Name, "Inner");
        }
        EXPECT_EQ(CurrentBuildConfig::ConfigInstance(), &run.Config());
    }
    EXPECT_EQ(CurrentBuildConfig::ConfigInstance(), nullptr);
}

}  // namespace
}  // namespace farmshop
