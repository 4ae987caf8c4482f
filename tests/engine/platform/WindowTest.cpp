/*
 * Checks what Window::Open reports when it cannot give a usable window: no display at all, or a
 * display whose OpenGL is too old. The first case runs in the test process with the display
 * variables removed. The second needs a variable that the GL driver reads, so it opens the window
 * in a forked child, which sends the status and message back through a pipe.
 */
#include "engine/platform/Window.h"

#include <cstdlib>
#include <optional>
#include <string>

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/engine/platform/WindowTestSupport.h"
#include "tests/support/ScopedEnvironment.h"

namespace engine {
namespace {

TEST(Window, ReportsNoDisplayWhereThereIsNone) {
    ScopedEnvironment environment({{"DISPLAY", std::nullopt},
                                   {"WAYLAND_DISPLAY", std::nullopt},
                                   {"SDL_VIDEODRIVER", std::nullopt}});
    WindowOptions options = TestWindowOptions();
    // TestWindowOptions picks the offscreen driver when the display variables are unset, which
    // would hide the missing display.
    options.offscreen = false;
    WindowError error;
    EXPECT_EQ(Window::Open(options, error), nullptr);
    EXPECT_EQ(error.status, WindowStatus::NoDisplay);
    EXPECT_NE(error.message.find("No display to open a window on"), std::string::npos)
        << error.message;
}

// Opens a window in a forked process with one more environment variable, so whatever the GL
// driver makes of it stays in that process; returns what opening reported there.
WindowError OpenInChildProcess(const char* name, const char* value) {
    int channel[2];
    if (pipe(channel) != 0) {
        return {WindowStatus::Failed, "no pipe"};
    }
    const pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        setenv(name, value, 1);
        WindowError error;
        Window::Open(TestWindowOptions(), error);
        // The report is one status digit followed by the message, which the parent splits after
        // the first character; this holds while the status values stay within 0 to 9.
        const std::string report = std::to_string(static_cast<int>(error.status)) + error.message;
        [[maybe_unused]] const ssize_t written = write(channel[1], report.data(), report.size());
        // _exit skips the exit handlers and buffered output copied from the test process, which
        // would otherwise run or print twice.
        _exit(0);
    }
    // The parent closes its own write end, or the read loop would never see the end of the data
    // and would wait forever.
    close(channel[1]);
    std::string report;
    char buffer[256];
    for (ssize_t got; (got = read(channel[0], buffer, sizeof(buffer))) > 0;) {
        report.append(buffer, static_cast<std::size_t>(got));
    }
    // Waiting comes after reading, so a child with a report larger than the pipe's buffer cannot
    // block on its write while the parent waits for it.
    close(channel[0]);
    waitpid(child, nullptr, 0);
    // An empty report means the child ended before writing, for instance on a driver crash, and
    // report[0] would then hold no status.
    if (report.empty()) {
        return {WindowStatus::Failed, "the child process reported nothing"};
    }
    return {static_cast<WindowStatus>(report[0] - '0'), report.substr(1)};
}

TEST(Window, SaysWhichOpenGlItFoundWhenItIsTooOld) {
    const WindowError error = OpenInChildProcess("MESA_GL_VERSION_OVERRIDE", "3.0");
    // Opened means the driver ignored the override, so there is no old version to complain about.
    if (error.status == WindowStatus::NoDisplay || error.status == WindowStatus::Opened) {
        GTEST_SKIP() << "needs a display with Mesa's OpenGL, which can pretend to be old";
    }
    EXPECT_EQ(error.status, WindowStatus::OpenGLUnsupported) << error.message;
    EXPECT_NE(error.message.find("OpenGL 3.3 core is needed, but this display offers OpenGL 3.0"),
              std::string::npos)
        << error.message;
}

}  // namespace
}  // namespace engine
