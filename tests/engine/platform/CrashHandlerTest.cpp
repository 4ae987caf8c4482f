// Crash reports as a dying process leaves them, from a forked child that crashes.
#include "engine/platform/CrashHandler.h"

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TempFolder.h"

namespace engine {
namespace {

using testing::HasSubstr;

// A missing folder gives an empty list, because the error_code overload returns an end iterator
// instead of throwing. The order is whatever the file system yields, so callers rely on the count
// alone.
std::vector<std::filesystem::path> FilesIn(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    std::error_code missing;
    for (const auto& entry : std::filesystem::directory_iterator(folder, missing)) {
        files.push_back(entry.path());
    }
    return files;
}

// A file that cannot be opened reads as an empty string, which then fails the caller's searches.
std::string Read(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Kept out of line so that the symbolised frames have it to name.
[[gnu::noinline]] void CrashBySegmentationFault() {
    // The signal is delivered to this thread before raise returns, so this function is still on
    // the stack when the frames are collected.
    std::raise(SIGSEGV);
}

[[gnu::noinline]] void Throw() {
    throw std::runtime_error("the barn burned down");
}

// noexcept, or the test framework in the child would catch it.
[[gnu::noinline]] void CrashByUncaughtException() noexcept {
    // The exception cannot pass the noexcept boundary, so std::terminate runs and its abort ends
    // the process with SIGABRT.
    Throw();
}

struct CrashCase {
    const char* name;
    void (*crash)();
    bool bySignal;  // raised directly, as opposed to through std::terminate
    int signal;
    const char* reason;
    // Has to appear among the symbolised frames, so it must match the name of the crashing
    // function.
    const char* function;
};

class CrashReport : public testing::TestWithParam<CrashCase> {};

TEST_P(CrashReport, NamesTheCauseWithFramesAndTheLastLogLinesAndTheProcessDiesOfTheSignal) {
    const CrashCase& crash = GetParam();
    if (crash.bySignal && kUnderAddressSanitizer) {
        GTEST_SKIP() << "AddressSanitizer keeps the fatal signals";
    }
    TempFolder folder;
    const std::filesystem::path crashes = folder / "crashes";
    // The body runs in the child, whose memory the parent does not share. The report file and the
    // ending signal are what comes back, so the expectations stand outside it.
    const int signal = SignalThatEnded([&] {
        Log::SetConsoleOutput(false);
        // Has to be alive when the crash comes, which is why it shares the scope of the crash
        // call.
        CrashHandler handler({.folder = crashes, .version = "9.8.7"});
        for (int i = 0; i < 30; ++i) {
            Log::Info("line {}", i);
        }
        Log::Warning("the last words");
        crash.crash();
    });
    EXPECT_EQ(signal, crash.signal);
    const std::vector<std::filesystem::path> reports = FilesIn(crashes);
    // Stops the test here on another count, since the first entry is used next.
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_THAT(reports[0].filename().string(), testing::StartsWith("crash-"));
    const std::string report = Read(reports[0]);
    EXPECT_THAT(report, HasSubstr("version: 9.8.7\n"));
    EXPECT_THAT(report, HasSubstr(std::string("reason: ") + crash.reason + "\n"));
    // The tail holds the newest lines only, oldest first.
    EXPECT_THAT(report, HasSubstr("[info] line 29\n[warning] the last words\n"));
    EXPECT_THAT(report, testing::Not(HasSubstr("[info] line 10\n")));
    const std::size_t frames = report.find("\nframes:\n");
    const std::size_t logLines = report.find("\nlast log lines:\n");
    ASSERT_NE(frames, std::string::npos);
    ASSERT_NE(logLines, std::string::npos);
    // Counts the line breaks from the frames heading up to the log heading, which therefore has to
    // come later in the report. The first two belong to the heading itself, so a count above 4
    // leaves at least three for the frames.
    EXPECT_GT(std::count(report.begin() + static_cast<std::ptrdiff_t>(frames),
                         report.begin() + static_cast<std::ptrdiff_t>(logLines), '\n'),
              4);
    const std::size_t symbolised = report.find("\nframes with symbols:\n");
    ASSERT_NE(symbolised, std::string::npos);
    EXPECT_THAT(report.substr(symbolised), HasSubstr(crash.function));
}

INSTANTIATE_TEST_SUITE_P(
    Causes, CrashReport,
    testing::Values(CrashCase{"SegmentationFault", CrashBySegmentationFault, true, SIGSEGV,
                              "signal SIGSEGV", "CrashBySegmentationFault"},
                    CrashCase{"UncaughtException", CrashByUncaughtException, false, SIGABRT,
                              "uncaught exception: the barn burned down",
                              "CrashByUncaughtException"}),
    [](const testing::TestParamInfo<CrashCase>& param) { return param.param.name; });

// The inner braces destroy the handler before the signal is raised. SIGFPE must then end the
// process as it would have without a handler, and leave no report behind.
TEST(CrashHandler, AHandlerThatIsGoneWritesNothingAndTheSignalDoesWhatItDid) {
    if (kUnderAddressSanitizer) {
        GTEST_SKIP() << "AddressSanitizer keeps the fatal signals";
    }
    TempFolder folder;
    const int signal = SignalThatEnded([&] {
        { CrashHandler handler({.folder = folder.Path(), .version = "1"}); }
        std::raise(SIGFPE);
    });
    EXPECT_EQ(signal, SIGFPE);
    EXPECT_TRUE(FilesIn(folder.Path()).empty());
}

// The second handler takes over from the first and is destroyed before the crash. One report in
// the outer folder shows that the first is back in charge with its own folder, not merely that the
// signal is deadly again.
TEST(CrashHandler, AnInnerHandlerHandsTheReportsBackToTheOuterOneAsItGoes) {
    if (kUnderAddressSanitizer) {
        GTEST_SKIP() << "AddressSanitizer keeps the fatal signals";
    }
    TempFolder outer;
    TempFolder inner;
    const int signal = SignalThatEnded([&] {
        CrashHandler first({.folder = outer.Path(), .version = "1"});
        { CrashHandler second({.folder = inner.Path(), .version = "1"}); }
        std::raise(SIGBUS);
    });
    EXPECT_EQ(signal, SIGBUS);
    EXPECT_EQ(FilesIn(outer.Path()).size(), 1u);
    EXPECT_TRUE(FilesIn(inner.Path()).empty());
}

// The files are made in descending order but must be returned ascending. Taking a report renames
// it with ".seen", which is how the second call knows to return nothing; crash-0 already carries
// the mark and is left out, and notes.txt is not a report. A folder that does not exist counts as
// empty.
TEST(CrashHandler, TakesEachUnseenReportOnceAndLeavesOtherFiles) {
    TempFolder folder;
    for (const char* name : {"crash-2.txt", "crash-1.txt", "crash-0.seen.txt", "notes.txt"}) {
        std::ofstream(folder / name) << "report";
    }
    EXPECT_EQ(CrashHandler::TakeUnseenReports(folder.Path()),
              (std::vector<std::filesystem::path>{folder / "crash-1.seen.txt",
                                                  folder / "crash-2.seen.txt"}));
    EXPECT_TRUE(std::filesystem::exists(folder / "crash-1.seen.txt"));
    EXPECT_TRUE(CrashHandler::TakeUnseenReports(folder.Path()).empty());
    EXPECT_TRUE(std::filesystem::exists(folder / "notes.txt"));
    EXPECT_TRUE(CrashHandler::TakeUnseenReports(folder / "missing").empty());
}

}  // namespace
}  // namespace engine
