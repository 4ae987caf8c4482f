// The game in its window: renders frames of the farm, the same frames at every counted run, and
// reports them as a headless run does. Runs on the real display when there is one (CI runs it
// under xvfb-run) and on SDL's offscreen driver otherwise; skips where no OpenGL 3.3 can be had
// at all.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include "app/Application.h"
#include "tests/support/TempFolder.h"

namespace farmshop {
namespace {

constexpr int kNoOpenGl = 2;

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgb;
};

class WindowSmoke : public testing::Test {
protected:
    void SetUp() override {
        if (std::getenv("DISPLAY") == nullptr) {
            ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
        }
    }

    // Plays the bot from a fresh data folder of this name; the game's exit status.
    int Play(const std::string& name, std::vector<std::string> extra) {
        std::vector<std::string> args = {"farmshop", "--autoplay", "--quiet", "--data-dir",
                                         (folder / name).string()};
        args.insert(args.end(), extra.begin(), extra.end());
        std::vector<char*> argv;
        for (std::string& arg : args) {
            argv.push_back(arg.data());
        }
        return RunApplication(static_cast<int>(argv.size()), argv.data());
    }

    // The picture of the last of `frames` window frames; empty when it was not written.
    Picture Shoot(const std::string& name, const std::string& frames) {
        const std::string shot = (folder / (name + ".png")).string();
        status = Play(name, {"--frames", frames, "--screenshot", shot});
        Picture picture;
        int channels = 0;
        unsigned char* pixels =
            stbi_load(shot.c_str(), &picture.width, &picture.height, &channels, 3);
        if (pixels != nullptr) {
            picture.rgb.assign(pixels, pixels + 3 * picture.width * picture.height);
            stbi_image_free(pixels);
        }
        return picture;
    }

    // The report's figures without its timings, the only part that may differ between runs.
    nlohmann::json Report(const std::string& name, std::vector<std::string> extra) {
        const std::string file = (folder / (name + ".json")).string();
        extra.insert(extra.end(), {"--report", file});
        status = Play(name, extra);
        std::ifstream in(file);
        nlohmann::json figures = nlohmann::json::parse(in, nullptr, false);
        if (figures.is_object()) {
            figures.erase("wall_seconds");
            figures.erase("sim_ms_per_frame");
        }
        return figures;
    }

    engine::TempFolder folder;
    int status = 0;  // of the last run
};

TEST_F(WindowSmoke, RendersTheFarmIntoANonBlankScreenshot) {
    const Picture picture = Shoot("shot", "120");
    if (status == kNoOpenGl) {
        GTEST_SKIP() << "no OpenGL 3.3 here";
    }
    ASSERT_EQ(status, 0);
    ASSERT_FALSE(picture.rgb.empty()) << "the screenshot was not written";
    std::set<unsigned> colours;
    for (std::size_t i = 0; i < picture.rgb.size(); i += 3 * 97) {
        const unsigned char* p = &picture.rgb[i];
        colours.insert((unsigned{p[0]} << 16) | (unsigned{p[1]} << 8) | p[2]);
    }
    EXPECT_GT(colours.size(), 8u) << "the picture is one flat colour";
}

// The first frames of a window are its slowest (shaders compile, the meshes upload): on the wall
// clock they would be long steps of the game, and the bot would stand elsewhere each run.
TEST_F(WindowSmoke, TwoCountedRunsShowTheSamePicture) {
    const Picture first = Shoot("first", "90");
    if (status == kNoOpenGl) {
        GTEST_SKIP() << "no OpenGL 3.3 here";
    }
    const Picture second = Shoot("second", "90");
    ASSERT_FALSE(first.rgb.empty());
    ASSERT_EQ(first.width, second.width);
    ASSERT_EQ(first.height, second.height);
    std::size_t differing = 0;
    for (std::size_t i = 0; i < first.rgb.size(); ++i) {
        differing += first.rgb[i] != second.rgb[i] ? 1 : 0;
    }
    EXPECT_EQ(differing, 0u) << "of " << first.rgb.size() << " colour bytes";
}

// Drawing never changes the game: a counted window run plays as a headless run of its length.
TEST_F(WindowSmoke, ACountedRunReportsAsAHeadlessRunOfTheSameGameTime) {
    const nlohmann::json window = Report("window", {"--frames", "120"});
    if (status == kNoOpenGl) {
        GTEST_SKIP() << "no OpenGL 3.3 here";
    }
    ASSERT_EQ(status, 0);
    const nlohmann::json headless = Report("headless", {"--headless", "--seconds", "2"});
    ASSERT_EQ(status, 0);
    ASSERT_TRUE(window.is_object()) << "the window run wrote no report";
    EXPECT_EQ(window["frames"], 120);
    EXPECT_EQ(window["log"]["errors"], 0);
    // The window's platform warns of its own, such as a virtual display without vsync, and tells
    // the game when it gains focus, which analytics records; neither is the game playing.
    EXPECT_GE(window["analytics_events"], headless["analytics_events"]);
    nlohmann::json played = window;
    nlohmann::json simulated = headless;
    for (const char* platformOnly : {"log", "analytics_events"}) {
        played.erase(platformOnly);
        simulated.erase(platformOnly);
    }
    EXPECT_EQ(played, simulated);
}

}  // namespace
}  // namespace farmshop
