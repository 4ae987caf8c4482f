// The game in its window: renders frames of the farm and the picture is not blank. Runs on the
// real display when there is one (CI runs it under xvfb-run) and on SDL's offscreen driver
// otherwise; skips where no OpenGL 3.3 can be had at all.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include "app/Application.h"
#include "tests/support/TempFolder.h"

namespace farmshop {
namespace {

TEST(WindowSmoke, RendersTheFarmIntoANonBlankScreenshot) {
    if (std::getenv("DISPLAY") == nullptr) {
        ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
    }
    engine::TempFolder folder;
    const std::string shot = (folder / "shot.png").string();
    const std::string dataDir = (folder / "data").string();
    std::vector<std::string> args = {"farmshop",     "--autoplay", "--quiet",    "--frames", "120",
                                     "--screenshot", shot,         "--data-dir", dataDir};
    std::vector<char*> argv;
    for (std::string& arg : args) {
        argv.push_back(arg.data());
    }
    const int status = RunApplication(static_cast<int>(argv.size()), argv.data());
    if (status == 2) {
        GTEST_SKIP() << "no OpenGL 3.3 here";
    }
    ASSERT_EQ(status, 0);

    int width = 0;
    int height = 0;
    int channels = 0;
    unsigned char* pixels = stbi_load(shot.c_str(), &width, &height, &channels, 3);
    ASSERT_NE(pixels, nullptr) << "the screenshot was not written";
    std::set<unsigned> colours;
    for (int i = 0; i < width * height; i += 97) {
        const unsigned char* p = pixels + 3 * i;
        colours.insert((unsigned{p[0]} << 16) | (unsigned{p[1]} << 8) | p[2]);
    }
    stbi_image_free(pixels);
    EXPECT_GT(colours.size(), 8u) << "the picture is one flat colour";
}

}  // namespace
}  // namespace farmshop
