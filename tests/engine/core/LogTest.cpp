/*
 * Checks where log lines go: the console, counters, captures, an in-memory tail for crash reports,
 * and a log file that rotates by size. Most tests silence or capture the console, write lines
 * inside a block so that the file closes at its end, and then read the files back. Older files
 * carry a number after the name, and the highest number is the oldest. The death tests end or
 * limit a child process and inspect from the parent what it left on disk. Console output is a
 * process-wide setting, so tests that turn it off turn it on again.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "tests/support/TempFolder.h"

namespace engine {
namespace {

bool Has(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// Appends to the whole name, extension included: run.log with 2 gives run.log.2.
std::filesystem::path Numbered(const std::filesystem::path& file, int number) {
    return file.string() + "." + std::to_string(number);
}

std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = text.find('\n', start);
        // Without a final newline `end` is npos, and the oversized count makes substr take the
        // rest. A final newline adds no empty entry: "a\nb\n" gives a and b.
        lines.push_back(text.substr(start, end - start));
        start = end == std::string::npos ? text.size() : end + 1;
    }
    return lines;
}

// The soft limit only, in a death test's child.
void LimitTo(int resource, rlim_t value) {
    // Read first, so that setting the soft limit leaves the hard one as it was.
    rlimit limit{};
    ::getrlimit(resource, &limit);
    limit.rlim_cur = value;
    ::setrlimit(resource, &limit);
}

// A tiny cap, so that a few dozen lines rotate the files several times.
constexpr LogFile::Settings kSmallFiles{.maxFileBytes = 400, .keptFiles = 2};

TEST(LogCounter, CountsOnlyWhatIsWrittenWhileItLives) {
    testing::internal::CaptureStderr();
    Log::Error("written before any counter");
    LogCounter outer;
    Log::Warning("seen by the outer counter");
    {
        // Counters nest, each counting from its own creation: the inner one misses the warning
        // before it, while the outer one gets both the warning and the inner error.
        LogCounter inner;
        Log::Error("seen by both");
        Log::Info("never counted");
        EXPECT_EQ(inner.Counts().warnings, 0u);
        EXPECT_EQ(inner.Counts().errors, 1u);
    }
    // Called to end the capture; the text itself is of no interest.
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(outer.Counts().warnings, 1u);
    EXPECT_EQ(outer.Counts().errors, 1u);
}

TEST(Log, ClipsOutsideTextPastItsLengthAndSaysHowLongItWas) {
    // Exactly at the limit, the longest text that must come back unchanged.
    const std::string fits(Log::ClippedLength, 'a');
    EXPECT_EQ(Log::Clipped(fits), fits);
    EXPECT_EQ(Log::Clipped(""), "");
    const std::string megabyte = fits + std::string(1 << 20, 'b');
    // The length given is that of the whole text, not of the part cut off.
    EXPECT_EQ(Log::Clipped(megabyte),
              fits + "... (" + std::to_string(megabyte.size()) + " characters)");
}

// A crash report's last lines: the ring wraps and a line too long for its slot is cut, not
// spilled into the next.
TEST(LogTail, KeepsTheNewestLinesOldestFirstEachCutToItsSlot) {
    LogTail tail;
    // The tail must collect lines even when the console shows none.
    Log::SetConsoleOutput(false);
    for (std::size_t i = 0; i < LogTail::Lines; ++i) {
        Log::Info("line {}", i);
    }
    Log::Error(std::string(2 * LogTail::LineChars, 'x'));
    Log::SetConsoleOutput(true);
    std::FILE* file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    // WriteTo takes a bare descriptor, which shares its offset with `file`; hence the rewind
    // before reading.
    tail.WriteTo(::fileno(file));
    std::rewind(file);
    std::string text(LogTail::Lines * LogTail::LineChars, '\0');
    // The buffer has room for a full ring and is then cut to the bytes actually read.
    text.resize(std::fread(text.data(), 1, text.size(), file));
    std::fclose(file);

    const std::vector<std::string> lines = SplitLines(text);
    ASSERT_EQ(lines.size(), LogTail::Lines);
    EXPECT_EQ(lines.front(), "[info] line 1");
    EXPECT_EQ(lines[LogTail::Lines - 2], fmt::format("[info] line {}", LogTail::Lines - 1));
    // "[error] " takes 8 characters, and LineChars - 9 more make the line LineChars - 1 long, one
    // less than its slot.
    EXPECT_EQ(lines.back(), "[error] " + std::string(LogTail::LineChars - 9, 'x'));
}

TEST(LogFile, TakesInfoLinesOffTheConsoleWhileItLives) {
    TempFolder folder;
    const auto file = folder / "run.log";
    // Leaves something behind that must not show up in the new run's file.
    WriteText(file, "a line from the run before\n");

    testing::internal::CaptureStderr();
    {
        LogFile log(file);
        ASSERT_TRUE(log.IsOpen());
        Log::Info("shelf stocked");
        Log::Warning("shelf running low");
        Log::Error("shelf missing");
    }
    // Written after the file has closed, so info lines must be back on the console and absent from
    // the file.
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
    // Closing the log file must restore the console setting it found, not simply turn output on.
    Log::Warning("nowhere");
    const std::string console = testing::internal::GetCapturedStderr();
    Log::SetConsoleOutput(true);

    EXPECT_EQ(console, "");
    EXPECT_TRUE(Has(ReadText(file), "only in the file"));
}

TEST(LogFile, ThatCannotBeOpenedLeavesEveryLineOnTheConsole) {
    TempFolder folder;
    // A plain file in the place of the parent folder makes opening fail whatever the user's rights
    // are.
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
    // The warning is raised while the log is being constructed, so it is captured ahead of the
    // info line.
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
        // Read while the log is still open, so it shows only what has already reached the file.
        const std::string beforeWarning = ReadText(file);
        Log::Write(c.level, "shelf running low");
        const std::string written = ReadText(file);
        Log::SetConsoleOutput(true);

        EXPECT_EQ(beforeWarning, "") << "info lines wait in memory";
        EXPECT_TRUE(Has(written, "[info] shelf stocked"));
        EXPECT_TRUE(Has(written, c.line));
    }
}

TEST(LogFile, RotatesAtTheCapAndKeepsTheNewestLinesInWholeFiles) {
    TempFolder folder;
    const auto file = folder / "run.log";
    Log::SetConsoleOutput(false);
    std::string currentAfterWarning;
    {
        LogFile log(file, kSmallFiles);
        // Info lines are 47 characters here, so eight make 376 and a ninth would pass the cap of
        // 400. Forty lines fill five files, and the warning opens a sixth.
        for (int i = 0; i < 40; ++i) {
            Log::Info("stocked shelf {:02}", i);
        }
        Log::Warning("shelf running low");
        currentAfterWarning = ReadText(file);
    }
    Log::SetConsoleOutput(true);

    EXPECT_TRUE(Has(currentAfterWarning, "[warning] shelf running low"))
        << "a warning still reaches the file at once after a rotation";
    // With two older files kept, a third would mean that the oldest was not dropped.
    EXPECT_FALSE(std::filesystem::exists(Numbered(file, 3)));
    // Oldest first: the files hold one unbroken run of lines that ends with the newest.
    std::vector<std::string> lines;
    for (const auto& part : {Numbered(file, 2), Numbered(file, 1), file}) {
        const std::string text = ReadText(part);
        SCOPED_TRACE(part.string());
        EXPECT_LE(text.size(), kSmallFiles.maxFileBytes);
        if (part != file) {
            // 60 is more than one of these lines, so a file moved aside must have been too full to
            // take another.
            EXPECT_GT(text.size() + 60, kSmallFiles.maxFileBytes) << "rotated well before the cap";
        }
        // Rotation happens between lines, so every file ends with a whole one.
        ASSERT_TRUE(text.ends_with('\n'));
        for (const std::string& line : SplitLines(text)) {
            ASSERT_TRUE(line.starts_with('[')) << "a line split across files: " << line;
            lines.push_back(line);
        }
    }
    ASSERT_GE(lines.size(), 3u);
    EXPECT_TRUE(Has(lines.back(), "[warning] shelf running low"));
    // Works back from the number of lines kept: with 17, of which the last is the warning, the
    // oldest info line is 40 - 17 + 1 = 24.
    const int first = 40 - static_cast<int>(lines.size()) + 1;
    for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
        EXPECT_TRUE(Has(lines[i], fmt::format("stocked shelf {:02}", first + static_cast<int>(i))))
            << lines[i];
    }
}

TEST(LogFile, MovesTheRunBeforeAsideAndDropsWhatIsPastTheCount) {
    TempFolder folder;
    const auto file = folder / "run.log";
    // Each file moves up by one: run.log to .1 and .1 to .2, while the old .2 is dropped.
    WriteText(file, "the run before\n");
    WriteText(Numbered(file, 1), "two runs before\n");
    WriteText(Numbered(file, 2), "three runs before\n");
    Log::SetConsoleOutput(false);
    {
        LogFile log(file, kSmallFiles);
        Log::Info("this run");
    }
    Log::SetConsoleOutput(true);

    EXPECT_TRUE(Has(ReadText(file), "[info] this run"));
    EXPECT_EQ(ReadText(Numbered(file, 1)), "the run before\n");
    EXPECT_EQ(ReadText(Numbered(file, 2)), "two runs before\n");
    EXPECT_FALSE(std::filesystem::exists(Numbered(file, 3)));
}

// Each line of these gets a file to itself: a short one because the long one after it does not
// fit, and no empty file is moved aside for a long line that opens a file.
TEST(LogFile, GivesALineLongerThanTheCapAFileOfItsOwn) {
    // At 800 characters against a cap of 400, this line fits in no file, not even an empty one.
    const std::string longLine(kSmallFiles.maxFileBytes * 2, 'x');
    for (const std::vector<std::string>& lines :
         {std::vector<std::string>{"before", longLine, "after"},
          std::vector<std::string>{longLine, "after"}}) {
        SCOPED_TRACE(lines.front().substr(0, 8));
        TempFolder folder;
        const auto file = folder / "run.log";
        Log::SetConsoleOutput(false);
        {
            LogFile log(file, kSmallFiles);
            for (const std::string& line : lines) {
                Log::Info(line);
            }
        }
        Log::SetConsoleOutput(true);

        for (std::size_t i = 0; i < lines.size(); ++i) {
            // The newest line is in run.log itself, so three lines have ages 2, 1 and 0. That is
            // all that the two kept files and the current one can hold.
            const int age = static_cast<int>(lines.size() - 1 - i);
            const auto part = age == 0 ? file : Numbered(file, age);
            const std::vector<std::string> written = SplitLines(ReadText(part));
            SCOPED_TRACE(part.string());
            ASSERT_EQ(written.size(), 1u);
            EXPECT_TRUE(Has(written[0], lines[i]));
        }
        // With two lines, a file numbered 2 would be an empty one moved aside ahead of the long
        // line.
        EXPECT_FALSE(std::filesystem::exists(Numbered(file, static_cast<int>(lines.size()))));
    }
}

TEST(LogFile, ThatCannotMoveTheRunBeforeAsideSaysItsLinesAreLost) {
    TempFolder folder;
    const auto file = folder / "run.log";
    WriteText(file, "the run before\n");
    // A folder with something in it can be neither replaced by a rename nor removed like a file,
    // so the chain of moves is blocked at its oldest place.
    std::filesystem::create_directories(Numbered(file, kSmallFiles.keptFiles) / "x");
    LogCapture capture;
    Log::SetConsoleOutput(false);
    {
        LogFile log(file, kSmallFiles);
        ASSERT_TRUE(log.IsOpen());
        Log::Info("this run");
    }
    Log::SetConsoleOutput(true);

    ASSERT_EQ(capture.Count(LogLevel::Warning), 1u);
    EXPECT_TRUE(Has(capture.Lines()[0].text, "The log of the run before is lost"));
    // Exactly two lines also means that the old run's text is gone, as the warning says.
    EXPECT_EQ(SplitLines(ReadText(file)).size(), 2u) << "the warning and this run's line";
}

// The process plays on, no line is lost from the file still open, and the trouble is told once
// per cap's worth of lines, not once per line.
TEST(LogFile, ThatCannotRotateWritesOnAndSaysSoOncePerCap) {
    struct Case {
        const char* name;
        void (*breakFolder)(const std::filesystem::path& file);
        // False where the file has lost its name: an open descriptor still takes writes, but the
        // test cannot read them back by path.
        bool linesStayReadable;
    };
    const Case cases[] = {
        {"the folder is gone",
         [](const std::filesystem::path& file) { std::filesystem::remove_all(file.parent_path()); },
         false},
        {"a folder sits where the oldest log goes",
         [](const std::filesystem::path& file) {
             std::filesystem::create_directories(Numbered(file, kSmallFiles.keptFiles) / "x");
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        // The subfolder gives the first case something to delete without touching the temporary
        // folder itself.
        const auto file = folder / "logs" / "run.log";
        LogCapture capture;
        Log::SetConsoleOutput(false);
        {
            LogFile log(file, kSmallFiles);
            ASSERT_TRUE(log.IsOpen());
            c.breakFolder(file);
            for (int i = 0; i < 20; ++i) {
                Log::Info("stocked shelf {:02}", i);
            }
        }
        Log::SetConsoleOutput(true);

        std::vector<std::string> failures;
        for (const LogLine& line : capture.Lines()) {
            // Lines other than info can only be the log's own reports, as the test writes nothing
            // but info lines.
            if (line.level != LogLevel::Info) {
                failures.push_back(line.text);
            }
        }
        // 20 lines of 47 characters and the warnings fill the 400-character cap three times.
        ASSERT_EQ(failures.size(), 3u);
        EXPECT_TRUE(Has(failures[0], file.string())) << failures[0];
        if (c.linesStayReadable) {
            const std::string written = ReadText(file);
            EXPECT_TRUE(Has(written, "stocked shelf 00"));
            EXPECT_TRUE(Has(written, "stocked shelf 19"));
            EXPECT_TRUE(Has(written, "[warning] Log lines go on into the file already open"));
        }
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
        // The log is made with new and not deleted, so no destructor writes out the waiting info
        // line; that is left to the way the process ends. The exit predicate takes any status,
        // because an exit and two signals each give a different one.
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

// One rotation and two: after two, the first file's descriptor number is the current file's again,
// so a crash path holding on to the first descriptor would pass with two alone.
TEST(LogFileDeathTest, KeepsTheLastLinesOfACrashInTheFileOpenedByARotation) {
    // Eight lines fit in a file, so 10 lines rotate once, at the ninth, and 20 rotate twice, at
    // the ninth and the seventeenth.
    for (const int lines : {10, 20}) {
        SCOPED_TRACE(lines);
        TempFolder folder;
        const auto file = folder / "run.log";
        EXPECT_EXIT(
            {
                Log::SetConsoleOutput(false);
                [[maybe_unused]] auto* open = new LogFile(file, kSmallFiles);
                for (int i = 0; i < lines; ++i) {
                    Log::Info("stocked shelf {:02}", i);
                }
                Log::Info("last words");
                std::abort();
            },
            [](int) { return true; }, "");
        // Without a rotation the line below would prove nothing about the newly opened file.
        EXPECT_TRUE(std::filesystem::exists(Numbered(file, 1)));
        EXPECT_TRUE(Has(ReadText(file), "[info] last words"));
    }
}

// Under a file size limit the file stops growing while each warning writes out what it holds;
// counting only what the disk took, the file would never reach its cap and never move aside.
TEST(LogFileDeathTest, RotatesOnTimeWhenTheFileStopsGrowing) {
    TempFolder folder;
    const auto file = folder / "run.log";
    // The child ignores SIGXFSZ, so a write past the 100-byte limit fails instead of killing it.
    // The limits and the signal setting end with the child. It must exit with 0, which shows that
    // the failed writes did not bring it down.
    EXPECT_EXIT(
        {
            Log::SetConsoleOutput(false);
            std::signal(SIGXFSZ, SIG_IGN);
            LimitTo(RLIMIT_FSIZE, 100);
            LogFile log(file, kSmallFiles);
            for (int i = 0; i < 20; ++i) {
                Log::Warning("shelf running low {:02}", i);
            }
            std::exit(0);
        },
        testing::ExitedWithCode(0), "");
    EXPECT_TRUE(std::filesystem::exists(Numbered(file, 1)));
    // The first warning was written before the rotation, so the current file must not hold it.
    EXPECT_FALSE(Has(ReadText(file), "shelf running low 00"));
}

// No descriptor left for the new file: the lines go on into the one moved aside, none lost.
TEST(LogFileDeathTest, ThatCannotOpenANewFileWritesOnIntoTheOldOne) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizers check memory through descriptors of their own, which the "
                    "limit leaves none of";
#endif
    TempFolder folder;
    const auto file = folder / "run.log";
    // dup returns the lowest free descriptor, and using that number as the limit after closing it
    // leaves no number for another open file. The log is opened before the limit is set, so it
    // keeps its descriptor and only the file of the next rotation fails to open.
    EXPECT_EXIT(
        {
            Log::SetConsoleOutput(false);
            LogFile log(file, kSmallFiles);
            const int lowestFree = ::dup(STDIN_FILENO);
            ::close(lowestFree);
            LimitTo(RLIMIT_NOFILE, static_cast<rlim_t>(lowestFree));
            for (int i = 0; i < 12; ++i) {
                Log::Info("stocked shelf {:02}", i);
            }
            std::exit(0);
        },
        testing::ExitedWithCode(0), "");
    // The ninth of the 12 lines triggers the rotation. The rename needs no descriptor and
    // succeeds, so the file still open is now called run.log.1 and receives the warning and the
    // remaining lines.
    const std::string written = ReadText(Numbered(file, 1));
    EXPECT_TRUE(Has(written, "stocked shelf 00"));
    EXPECT_TRUE(Has(written, "[warning] Log lines go on into the file already open: cannot open"));
    EXPECT_TRUE(Has(written, "stocked shelf 11"));
}

}  // namespace
}  // namespace engine
