#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <string>

#include "engine/core/Log.h"
#include "tests/support/TempFolder.h"

namespace engine {
namespace {

bool Has(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

TEST(LogCounter, CountsOnlyWhatIsWrittenWhileItLives) {
    testing::internal::CaptureStderr();
    Log::Error("written before any counter");
    LogCounter outer;
    Log::Warning("seen by the outer counter");
    {
        LogCounter inner;
        Log::Error("seen by both");
        Log::Info("never counted");
        EXPECT_EQ(inner.Counts().warnings, 0u);
        EXPECT_EQ(inner.Counts().errors, 1u);
    }
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(outer.Counts().warnings, 1u);
    EXPECT_EQ(outer.Counts().errors, 1u);
}

TEST(Log, ClipsOutsideTextPastItsLengthAndSaysHowLongItWas) {
    const std::string fits(Log::ClippedLength, 'a');
    EXPECT_EQ(Log::Clipped(fits), fits);
    EXPECT_EQ(Log::Clipped(""), "");
    const std::string megabyte = fits + std::string(1 << 20, 'b');
    EXPECT_EQ(Log::Clipped(megabyte),
              fits + "... (" + std::to_string(megabyte.size()) + " characters)");
}

TEST(LogFile, TakesInfoLinesOffTheConsoleWhileItLives) {
    TempFolder folder;
    const auto file = folder / "run.log";
    WriteText(file, "a line from the run before\n");

    testing::internal::CaptureStderr();
    {
        LogFile log(file);
        ASSERT_TRUE(log.IsOpen());
        Log::Info("shelf stocked");
        Log::Warning("shelf running low");
        Log::Error("shelf missing");
    }
    Log::Info("back on the console");
    const std::string console = testing::internal::GetCapturedStderr();
    const std::string written = ReadText(file);

    EXPECT_FALSE(Has(console, "shelf stocked"));
    EXPECT_TRUE(Has(console, "shelf running low"));
    EXPECT_TRUE(Has(console, "shelf missing"));
    EXPECT_TRUE(Has(console, "back on the console"));
    EXPECT_TRUE(Has(written, "[info] shelf stocked"));
    EXPECT_TRUE(Has(written, "[warning] shelf running low"));
    EXPECT_TRUE(Has(written, "[error] shelf missing"));
    EXPECT_FALSE(Has(written, "back on the console"));
    EXPECT_FALSE(Has(written, "the run before"));
}

TEST(LogFile, KeepsASilencedConsoleSilent) {
    TempFolder folder;
    const auto file = folder / "run.log";
    Log::SetConsoleOutput(false);
    testing::internal::CaptureStderr();
    {
        LogFile log(file);
        Log::Warning("only in the file");
    }
    Log::Warning("nowhere");
    const std::string console = testing::internal::GetCapturedStderr();
    Log::SetConsoleOutput(true);

    EXPECT_EQ(console, "");
    EXPECT_TRUE(Has(ReadText(file), "only in the file"));
}

TEST(LogFile, ThatCannotBeOpenedLeavesEveryLineOnTheConsole) {
    TempFolder folder;
    WriteText(folder / "plain", "a file where a folder should be");
    LogCapture capture;
    testing::internal::CaptureStderr();
    {
        LogFile log(folder / "plain" / "run.log");
        EXPECT_FALSE(log.IsOpen());
        Log::Info("still on the console");
    }
    const std::string console = testing::internal::GetCapturedStderr();

    EXPECT_TRUE(Has(console, "still on the console"));
    ASSERT_EQ(capture.Count(LogLevel::Warning), 1u);
    EXPECT_TRUE(Has(capture.Lines()[0].text, "plain/run.log"));
}

TEST(LogFile, WritesAWarningOrAnErrorAndEverythingBeforeItAtOnce) {
    struct Case {
        LogLevel level;
        const char* line;
    };
    for (const Case& c : {Case{LogLevel::Warning, "[warning] shelf running low"},
                          Case{LogLevel::Error, "[error] shelf running low"}}) {
        SCOPED_TRACE(c.line);
        TempFolder folder;
        const auto file = folder / "run.log";
        Log::SetConsoleOutput(false);
        LogFile log(file);
        Log::Info("shelf stocked");
        const std::string beforeWarning = ReadText(file);
        Log::Write(c.level, "shelf running low");
        const std::string written = ReadText(file);
        Log::SetConsoleOutput(true);

        EXPECT_EQ(beforeWarning, "") << "info lines wait in memory";
        EXPECT_TRUE(Has(written, "[info] shelf stocked"));
        EXPECT_TRUE(Has(written, c.line));
    }
}

// The file is never closed: the process ends with it open, and its last lines still arrive.
TEST(LogFileDeathTest, KeepsTheLastLinesOfAProcessThatEndsWithTheFileOpen) {
    struct Case {
        const char* name;
        void (*end)();
    };
    for (const Case& c : {Case{"exit", [] { std::exit(0); }}, Case{"abort", [] { std::abort(); }},
                          Case{"segmentation fault", [] { std::raise(SIGSEGV); }}}) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const auto file = folder / "run.log";
        EXPECT_EXIT(
            {
                Log::SetConsoleOutput(false);
                [[maybe_unused]] auto* open = new LogFile(file);
                Log::Info("last words");
                c.end();
            },
            [](int) { return true; }, "");
        EXPECT_TRUE(Has(ReadText(file), "[info] last words"));
    }
}

}  // namespace
}  // namespace engine
