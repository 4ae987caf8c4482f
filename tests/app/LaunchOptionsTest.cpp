#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/LaunchOptions.h"

namespace farmshop {
namespace {

ParsedCommandLine Parse(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), "farmshop");
    std::vector<char*> argv;
    for (std::string& argument : arguments) {
        argv.push_back(argument.data());
    }
    return ParseCommandLine(static_cast<int>(argv.size()), argv.data());
}

TEST(LaunchOptions, WindowSizeIsWidthByHeight) {
    const ParsedCommandLine parsed = Parse({"--size", "1280x720"});
    ASSERT_FALSE(parsed.exitCode);
    EXPECT_EQ(parsed.options.windowWidth, 1280);
    EXPECT_EQ(parsed.options.windowHeight, 720);
}

TEST(LaunchOptions, MalformedWindowSizesAreRefused) {
    for (const char* size :
         {"1280", "x720", "1280x", "0x720", "12a0x720", "1280x720x2", "-5x5", "99999x720", ""}) {
        testing::internal::CaptureStderr();
        const ParsedCommandLine parsed = Parse({"--size", size});
        const std::string message = testing::internal::GetCapturedStderr();
        ASSERT_TRUE(parsed.exitCode) << size;
        EXPECT_NE(*parsed.exitCode, 0) << size;
        EXPECT_NE(message.find("WIDTHxHEIGHT"), std::string::npos) << size;
    }
}

}  // namespace
}  // namespace farmshop
