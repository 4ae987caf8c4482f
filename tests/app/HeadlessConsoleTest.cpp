// The headless console as a developer pipes lines into a run: through the real boot in a child
// process, its standard input a pipe and its standard output a file.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/Application.h"
#include "tests/support/TempFolder.h"

namespace farmshop {
namespace {

namespace fs = std::filesystem;

class HeadlessConsoleRun : public testing::Test {
protected:
    // Plays a few seconds headless, without the bot, with `lines` on standard input; false when
    // the child did not end normally.
    bool Play(const char* debug, const std::string& lines) {
        int pipeEnds[2];
        if (pipe(pipeEnds) != 0) {
            return false;
        }
        // Buffered output would be copied into the child by fork and could then be written twice.
        std::fflush(nullptr);
        const pid_t child = fork();
        if (child == 0) {
            dup2(pipeEnds[0], STDIN_FILENO);
            // While the child held a writing end of its own, reading standard input would never
            // reach the end of file.
            close(pipeEnds[1]);
            // Mode "w" empties the file, so Printed gives the output of the latest Play only.
            if (std::freopen(output.c_str(), "w", stdout) == nullptr) {
                std::_Exit(3);
            }
            std::vector<std::string> args = {
                "farmshop",  "--headless",   debug,
                "--console", "--quiet",      "--seconds",
                "5",         "--data-dir",   (folder / "data").string(),
                "--report",  report.string()};
            std::vector<char*> argv;
            for (std::string& arg : args) {
                argv.push_back(arg.data());
            }
            // The child leaves through _Exit with this status, so it never returns into the test
            // runner or runs the exit handlers it inherited.
            const int status = RunApplication(static_cast<int>(argv.size()), argv.data());
            std::fflush(nullptr);  // _Exit leaves the buffers unwritten
            std::_Exit(status);
        }
        close(pipeEnds[0]);
        // A few short lines fit in the pipe's buffer, so this does not wait for the child to read
        // them.
        const bool written =
            write(pipeEnds[1], lines.data(), lines.size()) == static_cast<ssize_t>(lines.size());
        // Closing the parent's writing end lets the child meet the end of file after the last
        // line.
        close(pipeEnds[1]);
        int status = 0;
        waitpid(child, &status, 0);
        // WEXITSTATUS means something only after WIFEXITED, so the order of the checks matters.
        return written && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }

    // Each Play writes the same report file, so a figure has to be read before the next run. A
    // report without cash gives -1.
    int ReportedCash() const {
        std::ifstream in(report);
        return nlohmann::json::parse(in, nullptr, false).value("cash", -1);
    }
    std::string Printed() const { return engine::ReadText(output); }

    engine::TempFolder folder;
    // Built from folder, as is output, so both stay declared after it.
    const fs::path report = folder / "report.json";
    const fs::path output = folder / "stdout.txt";
};

TEST_F(HeadlessConsoleRun, RunsEachLineAndPrintsWhatItLogs) {
    ASSERT_TRUE(Play("--debug=false", "AddCash 500\n"));
    // The shipped run refuses its command, so its cash is the base to which the debug run must add
    // exactly 500.
    const int shippedCash = ReportedCash();
    // "addc" is expected to be logged as "AddCash 500", so a short lower-case form must find the
    // command. "help extra" has one argument too many and must be answered with a message.
    ASSERT_TRUE(Play("--debug", "help\naddc 500\nhelp extra\n"));
    EXPECT_EQ(ReportedCash(), shippedCash + 500);
    const std::string printed = Printed();
    for (const char* line : {"Help - Lists all available commands with description\n",
                             "AddCash - Adds cash to the wallet\n", "AddCash 500\n",
                             "The command Help extra expects at most 0 arguments\n"}) {
        EXPECT_NE(printed.find(line), std::string::npos) << line << " not in:\n" << printed;
    }
}

TEST_F(HeadlessConsoleRun, AShippedRunSaysOnceThatItHasNoConsole) {
    ASSERT_TRUE(Play("--debug=false", "AddCash 500\nhelp\n"));
    const std::string printed = Printed();
    const std::string refusal =
        "The command console is not available in this build; start with --debug.\n";
    ASSERT_NE(printed.find(refusal), std::string::npos) << printed;
    // Two lines were sent but one refusal is expected, so the search resumes one character past
    // the first hit. The assertion above guarantees that hit; without it, npos + 1 would wrap to
    // 0.
    EXPECT_EQ(printed.find(refusal, printed.find(refusal) + 1), std::string::npos) << printed;
    EXPECT_EQ(printed.find("AddCash"), std::string::npos) << printed;
}

}  // namespace
}  // namespace farmshop
