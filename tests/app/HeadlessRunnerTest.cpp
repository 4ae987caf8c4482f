// Headless runs in a child process, ended the ways a service manager, a terminal or a shell's
// limits end them; each must leave through the normal quit.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/Application.h"
#include "engine/storage/PreferenceStore.h"
#include "tests/support/TempFolder.h"

namespace farmshop {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

class HeadlessChild : public testing::Test {
protected:
    // Forks a child that plays with the bot headless for `seconds` of game time, its signals
    // as a fresh terminal gives them; runs `prepare` in the child first.
    pid_t Start(const std::string& seconds, void (*prepare)() = nullptr) {
        std::fflush(nullptr);
        const pid_t child = fork();
        if (child != 0) {
            return child;
        }
        for (int signal : {SIGTERM, SIGINT, SIGHUP, SIGXFSZ}) {
            std::signal(signal, SIG_DFL);
        }
        if (prepare != nullptr) {
            prepare();
        }
        std::vector<std::string> args = {
            "farmshop", "--headless", "--autoplay", "--quiet",        "--seconds", seconds,
            "--seed",   "1",          "--data-dir", dataDir.string(), "--report",  report.string()};
        std::vector<char*> argv;
        for (std::string& arg : args) {
            argv.push_back(arg.data());
        }
        std::_Exit(RunApplication(static_cast<int>(argv.size()), argv.data()));
    }

    // The child's wait status; a child still running after a minute is killed, and fails.
    static int Wait(pid_t child) {
        int status = 0;
        for (int wait = 0; wait < 600; ++wait) {
            if (waitpid(child, &status, WNOHANG) == child) {
                return status;
            }
            std::this_thread::sleep_for(100ms);
        }
        ADD_FAILURE() << "the run did not end";
        kill(child, SIGKILL);
        waitpid(child, &status, 0);
        return status;
    }

    nlohmann::json Report() const {
        std::ifstream in(report);
        return nlohmann::json::parse(in, nullptr, false);
    }

    engine::TempFolder folder;
    const fs::path dataDir = folder / "data";
    const fs::path report = folder / "report.json";
};

// The store opens after the handlers are in place and before the first frame; the session is
// under way soon after. Without the handlers the week of game time would outlast the test.
TEST_F(HeadlessChild, ATerminationSignalEndsTheRunWithTheQuitSave) {
    for (const auto& [signal, name] : {std::pair{SIGTERM, "SIGTERM"}, std::pair{SIGINT, "SIGINT"},
                                       std::pair{SIGHUP, "SIGHUP"}}) {
        SCOPED_TRACE(name);
        fs::remove_all(dataDir);
        const pid_t child = Start("604800");
        ASSERT_GT(child, 0);
        for (int wait = 0; wait < 300 && !fs::exists(dataDir / "prefs.sqlite"); ++wait) {
            std::this_thread::sleep_for(100ms);
        }
        std::this_thread::sleep_for(2s);
        kill(child, signal);
        const int status = Wait(child);

        ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
        EXPECT_EQ(WEXITSTATUS(status), 0);
        const nlohmann::json figures = Report();
        EXPECT_GT(figures.value("frames", 0), 0);
        EXPECT_LT(figures.value("game_seconds", 604800.0), 604800.0);
        EXPECT_GE(figures.value("saves", 0), 1);
        // The quit's own save is the line just before the one naming the signal.
        const std::string log = engine::ReadText(dataDir / "farmshop.log");
        const std::size_t quit = log.find(std::string("[warning] Quit on ") + name);
        ASSERT_NE(quit, std::string::npos) << log;
        const std::size_t lastLine = log.rfind('\n', quit);
        const std::size_t lineBefore = log.rfind('\n', lastLine - 1);
        EXPECT_NE(log.substr(lineBefore, lastLine - lineBefore).find("[info] Saving game"),
                  std::string::npos)
            << log.substr(lineBefore);
        const engine::PreferenceStore store =
            engine::PreferenceStore::Open(dataDir / engine::PreferenceStore::FileName);
        EXPECT_FALSE(store.GetString("MapSaveData").empty());
        EXPECT_FALSE(store.GetString("PlayerSaveData").empty());
    }
}

// A file size limit makes the writes fail, which the run reports, instead of killing it.
TEST_F(HeadlessChild, AFileSizeLimitFailsTheWritesInsteadOfEndingTheRun) {
    const pid_t child = Start("120", [] {
        const rlimit limit{8 * 1024, 8 * 1024};
        setrlimit(RLIMIT_FSIZE, &limit);
    });
    ASSERT_GT(child, 0);
    const int status = Wait(child);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_GE(Report()["log"].value("errors", 0), 1);
}

}  // namespace
}  // namespace farmshop
