// The crash-reporting service: collection switched on at start, or off without a crash folder,
// and the warning at the next start.
#include "services/analytics/FirebaseService.h"

#include <csignal>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "services/core/DummyCommandHandlers.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TempFolder.h"

namespace farmshop {
namespace {

using engine::LogLevel;

// The log capture lives as long as the test, so messages from several services add up in it unless
// the test clears them between two starts.
class FirebaseServiceTest : public testing::Test {
protected:
    FirebaseService MakeService() { return FirebaseService({.crashFolder = crashes}, commands); }

    engine::TempFolder folder;
    // Only a path: the folder isn't created here, so each test decides whether it exists when the
    // service starts.
    std::filesystem::path crashes = folder / "crashes";
    DummyCommandHandlers commands;
    engine::LogCapture log;
};

TEST_F(FirebaseServiceTest, StartsCollectingAndWarnsOnceOfEachReportAnEarlierRunLeft) {
    std::filesystem::create_directories(crashes);
    // A report left in the folder is all that marks an earlier crash. Starting the service renames
    // it from .txt to .seen.txt, and the new name is what keeps the next start from warning again.
    std::ofstream(crashes / "crash-20260101-000000-42.txt") << "crash report\n";
    {
        FirebaseService service = MakeService();
        int raised = 0;
        service.Initialized.Subscribe([&] { ++raised; });
        service.Initialize();
        EXPECT_TRUE(service.IsInitialized());
        EXPECT_EQ(raised, 1);
        EXPECT_EQ(service.CrashReportPath().parent_path(), crashes);
        EXPECT_TRUE(log.Contains(LogLevel::Info, "Firebase initialized."));
        const std::filesystem::path seen = crashes / "crash-20260101-000000-42.seen.txt";
        EXPECT_TRUE(log.Contains(LogLevel::Warning,
                                 "An earlier run crashed; its report is " + seen.string()));
        EXPECT_TRUE(std::filesystem::exists(seen));
    }
    log.Clear();
    // A second start over the same folder, after the first service has gone, finds only the seen
    // report.
    MakeService().Initialize();
    EXPECT_EQ(log.Count(LogLevel::Warning), 0u);
}

TEST_F(FirebaseServiceTest, WithoutACrashFolderSaysSoAndLeavesCollectionOff) {
    // A plain file stands where the path needs a folder, so "file/crashes" can't be created and
    // the service has nowhere to write reports.
    std::ofstream(folder / "file") << "in the way";
    FirebaseService service({.crashFolder = folder / "file" / "crashes"}, commands);
    service.Initialize();
    EXPECT_FALSE(service.IsInitialized());
    EXPECT_TRUE(service.CrashReportPath().empty());
    EXPECT_TRUE(log.Contains(
        LogLevel::Error, "Could not resolve all Firebase dependencies: UnavailableCrashFolder"));
}

// Collection switched on or not decides whether a crash leaves a report.
TEST_F(FirebaseServiceTest, ACrashLeavesAReportOnlyOnceCollectionIsOn) {
    if (engine::kUnderAddressSanitizer) {
        GTEST_SKIP() << "AddressSanitizer keeps the fatal signals";
    }
    for (const bool initialize : {false, true}) {
        SCOPED_TRACE(initialize);
        // Each round starts without a folder, so a report found below can only come from that
        // round's crash.
        std::filesystem::remove_all(crashes);
        // The lambda runs in a child process, which the raised signal ends; the test goes on and
        // learns only the signal's number and what is left on disk.
        const int signal = engine::SignalThatEnded([&] {
            engine::Log::SetConsoleOutput(false);
            FirebaseService service = MakeService();
            if (initialize) {
                service.Initialize();
            }
            std::raise(SIGILL);
        });
        EXPECT_EQ(signal, SIGILL);
        std::error_code missing;
        // Without collection the folder may never be made, so existence is checked first. The
        // error-code form of is_empty doesn't throw if the folder can't be read.
        const bool hasReport =
            std::filesystem::exists(crashes) && !std::filesystem::is_empty(crashes, missing);
        EXPECT_EQ(hasReport, initialize);
    }
}

}  // namespace
}  // namespace farmshop
