#include "engine/platform/FrontEnd.h"

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>

#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "tests/engine/platform/WindowTestSupport.h"

namespace engine {
namespace {

// Sets an environment variable for one test and puts the old value back.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, const char* value) : _name(name) {
        if (const char* old = std::getenv(name)) {
            _old = old;
        }
        if (value != nullptr) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    ~ScopedEnvironment() {
        if (_old) {
            setenv(_name, _old->c_str(), 1);
        } else {
            unsetenv(_name);
        }
    }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    const char* _name;
    std::optional<std::string> _old;
};

class FrameCounter : public Component {
public:
    int updates = 0;
    int quits = 0;
    std::function<void(int)> onUpdate;

protected:
    void Update() override {
        ++updates;
        if (onUpdate) {
            onUpdate(updates);
        }
    }
    void OnApplicationQuit() override { ++quits; }
};

class FrontEndTest : public testing::Test {
protected:
    // Null, after marking the test skipped, where this machine has no OpenGL to offer.
    std::unique_ptr<FrontEnd> OpenOrSkip(const WindowOptions& options) {
        std::unique_ptr<FrontEnd> frontEnd = FrontEnd::Open(world, options, error);
        if (!frontEnd) {
            EXPECT_TRUE(MachineLacksOpenGl(error)) << error.message;
        }
        return frontEnd;
    }

    World world;
    FrameCounter& counter = world.CreateGameObject("Counter").AddComponent<FrameCounter>();
    WindowError error;
};

TEST_F(FrontEndTest, ReportsNoDisplayWhereThereIsNone) {
    ScopedEnvironment display("DISPLAY", nullptr);
    ScopedEnvironment wayland("WAYLAND_DISPLAY", nullptr);
    ScopedEnvironment driver("SDL_VIDEODRIVER", nullptr);
    WindowOptions options = TestWindowOptions();
    options.offscreen = false;
    EXPECT_EQ(FrontEnd::Open(world, options, error), nullptr);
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
        {
            World world;
            FrontEnd::Open(world, TestWindowOptions(), error);
        }
        const std::string report = std::to_string(static_cast<int>(error.status)) + error.message;
        [[maybe_unused]] const ssize_t written = write(channel[1], report.data(), report.size());
        _exit(0);
    }
    close(channel[1]);
    std::string report;
    char buffer[256];
    for (ssize_t got; (got = read(channel[0], buffer, sizeof(buffer))) > 0;) {
        report.append(buffer, static_cast<std::size_t>(got));
    }
    close(channel[0]);
    waitpid(child, nullptr, 0);
    if (report.empty()) {
        return {WindowStatus::Failed, "the child process reported nothing"};
    }
    return {static_cast<WindowStatus>(report[0] - '0'), report.substr(1)};
}

TEST(FrontEnd, SaysWhichOpenGlItFoundWhenItIsTooOld) {
    const WindowError error = OpenInChildProcess("MESA_GL_VERSION_OVERRIDE", "3.0");
    if (error.status == WindowStatus::NoDisplay || error.status == WindowStatus::Opened) {
        GTEST_SKIP() << "needs a display with Mesa's OpenGL, which can pretend to be old";
    }
    EXPECT_EQ(error.status, WindowStatus::OpenGLUnsupported) << error.message;
    EXPECT_NE(error.message.find("OpenGL 3.3 core is needed, but this display offers OpenGL 3.0"),
              std::string::npos)
        << error.message;
}

TEST_F(FrontEndTest, RunsTheWorldOnTheWallClockUntilTheFrameLimit) {
    WindowOptions options = TestWindowOptions();
    options.maxFrames = 5;
    std::unique_ptr<FrontEnd> frontEnd = OpenOrSkip(options);
    if (!frontEnd) {
        GTEST_SKIP() << error.message;
    }
    const glm::ivec2 pixels = frontEnd->GetWindow().DrawableSize();
    EXPECT_EQ(world.GetScreen().width, pixels.x);
    EXPECT_EQ(world.GetScreen().height, pixels.y);

    double realTimeAtFirstFrame = -1.0;
    counter.onUpdate = [&](int update) {
        if (update == 1) {
            realTimeAtFirstFrame = world.GetTime().RealTime();
        }
    };
    EXPECT_EQ(frontEnd->Run(), 0);
    EXPECT_EQ(frontEnd->FramesRun(), 5);
    EXPECT_EQ(counter.updates, 5);
    EXPECT_EQ(counter.quits, 1);
    EXPECT_GE(realTimeAtFirstFrame, 0.0);
    EXPECT_GT(world.GetTime().RealTime(), realTimeAtFirstFrame);
    EXPECT_GT(world.GetTime().UnscaledTime(), 0.0);
}

TEST_F(FrontEndTest, StopsAfterTheFrameThatAskedToQuit) {
    std::unique_ptr<FrontEnd> frontEnd = OpenOrSkip(TestWindowOptions());
    if (!frontEnd) {
        GTEST_SKIP() << error.message;
    }
    counter.onUpdate = [&](int update) {
        if (update == 3) {
            frontEnd->RequestQuit();
        }
    };
    EXPECT_EQ(frontEnd->Run(), 0);
    EXPECT_EQ(counter.updates, 3);
    EXPECT_EQ(counter.quits, 1);
}

TEST_F(FrontEndTest, ClosingTheWindowEndsTheRunWithTheQuitNotification) {
    std::unique_ptr<FrontEnd> frontEnd = OpenOrSkip(TestWindowOptions());
    if (!frontEnd) {
        GTEST_SKIP() << error.message;
    }
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    ASSERT_EQ(SDL_PushEvent(&quit), 1) << SDL_GetError();
    EXPECT_EQ(frontEnd->Run(), 0);
    EXPECT_EQ(counter.updates, 0);
    EXPECT_EQ(counter.quits, 1);
}

TEST_F(FrontEndTest, FailsTheRunWhenTheScreenshotCannotBeWritten) {
    WindowOptions options = TestWindowOptions();
    options.maxFrames = 2;
    options.screenshotFrame = 1;
    options.screenshotPath = "/nonexistent-folder/shot.png";
    std::unique_ptr<FrontEnd> frontEnd = OpenOrSkip(options);
    if (!frontEnd) {
        GTEST_SKIP() << error.message;
    }
    LogCapture log;
    EXPECT_EQ(frontEnd->Run(), 1);
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_EQ(frontEnd->FramesRun(), 2);
}

TEST_F(FrontEndTest, HandsTheRendererBackWhenItCloses) {
    std::unique_ptr<FrontEnd> frontEnd = OpenOrSkip(TestWindowOptions());
    if (!frontEnd) {
        GTEST_SKIP() << error.message;
    }
    EXPECT_NE(world.Module<Renderer>().Device(), nullptr);
    frontEnd.reset();
    EXPECT_EQ(world.Module<Renderer>().Device(), nullptr);
    world.Tick(0.016f);  // renders headless again
}

}  // namespace
}  // namespace engine
