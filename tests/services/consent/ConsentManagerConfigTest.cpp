/*
 * Writes a config text into a temporary folder, loads it and checks that a usable one gives the
 * time-out, while an unusable one gives no config and a logged error.
 */
#include "services/consent/ConsentManagerConfig.h"

#include <fstream>
#include <optional>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "tests/support/TempFolder.h"

namespace farmshop {
namespace {

TEST(ConsentManagerConfig, ReadsTheTimeOutOrSaysItIsNotSet) {
    struct Case {
        const char* name;
        std::optional<const char*> text;  // none: no file
        std::optional<int> timeout;       // none: not set
    };
    // A missing key falls back to 15, but a zero or a number written as text rejects the whole
    // config, just as bad JSON does.
    const Case cases[] = {
        {"shipped", R"({"CMPTimeoutSeconds": 15})", 15},
        {"other", R"({"CMPTimeoutSeconds": 4})", 4},
        {"absent key", "{}", 15},
        {"no file", std::nullopt, std::nullopt},
        {"bad json", "{", std::nullopt},
        {"zero", R"({"CMPTimeoutSeconds": 0})", std::nullopt},
        {"text", R"({"CMPTimeoutSeconds": "15"})", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // New for each case, so "no file" can't pick up the text of an earlier one.
        engine::TempFolder folder;
        if (c.text) {
            // The temporary stream closes at the end of this statement, so the text is on disk
            // before Load reads it.
            std::ofstream(folder / ConsentManagerConfig::FileName) << *c.text;
        }
        engine::LogCapture log;
        const std::optional<ConsentManagerConfig> config =
            ConsentManagerConfig::Load(folder.Path());
        ASSERT_EQ(config.has_value(), c.timeout.has_value());
        if (config) {
            EXPECT_EQ(config->cmpTimeoutSeconds, *c.timeout);
        }
        EXPECT_EQ(log.Contains(engine::LogLevel::Error, "ConsentManagerConfig is not set!"),
                  !c.timeout.has_value());
    }
}

}  // namespace
}  // namespace farmshop
