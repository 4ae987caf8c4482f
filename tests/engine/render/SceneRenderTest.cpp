// Draws the test yard through a real OpenGL context: under xvfb-run on the X display, elsewhere
// through SDL's offscreen driver; skipped where the machine has no OpenGL 3.3 / ES 3.0 at all.
#include <cstdint>
#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "engine/platform/FrontEnd.h"
#include "engine/render/Screenshot.h"
#include "tests/engine/platform/WindowTestSupport.h"
#include "tests/engine/render/RenderFixture.h"
#include "tests/support/TempFolder.h"

namespace engine {
namespace {

class SceneRenderTest : public RenderFixture {
protected:
    // False, with the reason in `error`, when this machine cannot give the context.
    bool Open(const WindowOptions& options, const FrontEndOptions& run = {}) {
        if (!display.Open(options, error)) {
            return false;
        }
        frontEnd = std::make_unique<FrontEnd>(world, *display.window, display.Devices(), run);
        return true;
    }

    Screenshot DrawFrame() {
        world.Tick(kStep);
        return Screenshot::ReadFramebuffer(world.GetScreen().width, world.GetScreen().height);
    }

    static glm::vec3 PixelAt(const Screenshot& shot, glm::vec3 screenPoint) {
        const int x = static_cast<int>(screenPoint.x);
        const int y = shot.height - 1 - static_cast<int>(screenPoint.y);
        return glm::vec3(shot.Pixel(x, y)) / 255.0f;
    }

    glm::vec3 SeenAt(const Screenshot& shot, glm::vec3 worldPoint) const {
        return PixelAt(shot, camera->WorldToScreenPoint(worldPoint));
    }

    // The colour the lighting model gives a face of `base` colour facing `normal`.
    glm::vec3 Lit(glm::vec4 base, glm::vec3 normal) {
        const RenderSettings& settings = world.Module<Renderer>().Settings();
        const glm::vec3 towardLight = -glm::normalize(settings.lightDirection);
        const glm::vec3 ambient =
            glm::mix(settings.groundAmbient, settings.skyAmbient, normal.y * 0.5f + 0.5f);
        const float sun = std::max(glm::dot(normal, towardLight), 0.0f);
        return glm::min(glm::vec3(base) * (ambient + settings.lightColour * sun), glm::vec3(1.0f));
    }

    std::size_t PixelsUnlike(const Screenshot& shot, glm::vec3 colour) {
        std::size_t count = 0;
        for (int y = 0; y < shot.height; ++y) {
            for (int x = 0; x < shot.width; ++x) {
                const glm::vec3 pixel = glm::vec3(shot.Pixel(x, y)) / 255.0f;
                count += glm::distance(pixel, colour) > 0.02f ? 1 : 0;
            }
        }
        return count;
    }

    void ExpectColour(glm::vec3 seen, glm::vec3 expected, const char* what) {
        for (int channel = 0; channel < 3; ++channel) {
            EXPECT_NEAR(seen[channel], expected[channel], 5.0f / 255.0f) << what;
        }
    }

    WindowError error;
    TestWindow display;
    std::unique_ptr<FrontEnd> frontEnd;
};

TEST_F(SceneRenderTest, DrawsTheYardWithOneDrawCallPerBatch) {
    if (!Open(TestWindowOptions())) {
        GTEST_SKIP() << error.message;
    }
    BuildYard();
    const Screenshot shot = DrawFrame();

    EXPECT_EQ(display.scene->DrawCallsIssued(), 8u);
    EXPECT_EQ(world.Module<Renderer>().Stats().drawCalls, 8u);
    const glm::vec3 sky = world.Module<Renderer>().Settings().clearColour;
    const std::size_t pixels = static_cast<std::size_t>(shot.width * shot.height);
    EXPECT_GT(PixelsUnlike(shot, sky), pixels / 2) << "the yard covers most of the view";
    EXPECT_LT(PixelsUnlike(shot, sky), pixels) << "the sky shows above the yard";
}

// Seen from above and the south: the sun from above lights a crate's top most, its south face
// less; a wrongly wound mesh would show the crate's inside (the dark north face) instead.
TEST_F(SceneRenderTest, LightsEachFaceBySunAndSky) {
    if (!Open(TestWindowOptions())) {
        GTEST_SKIP() << error.message;
    }
    BuildYard();
    const Screenshot shot = DrawFrame();
    const glm::vec4 crate = ColourFromHex(0xE4572E);
    ExpectColour(SeenAt(shot, {-2, 1, 0}), Lit(crate, {0, 1, 0}), "the crate's top");
    ExpectColour(SeenAt(shot, {-2, 0.5f, -0.5f}), Lit(crate, {0, 0, -1}), "the crate's south face");
    ExpectColour(SeenAt(shot, {1.5f, 0, -4}), Lit(ColourFromHex(0x8CCB5E), {0, 1, 0}), "the lawn");
}

TEST_F(SceneRenderTest, DarkensTheGroundUnderACaster) {
    if (!Open(TestWindowOptions())) {
        GTEST_SKIP() << error.message;
    }
    BuildYard();
    const Screenshot shot = DrawFrame();
    // Just beside the crate's south-west corner, inside its shadow's rim.
    const glm::vec3 shaded = SeenAt(shot, {-2.55f, 0, -0.3f});
    const glm::vec3 lawn = Lit(ColourFromHex(0x8CCB5E), {0, 1, 0});
    EXPECT_LT(shaded.g, lawn.g - 0.05f);
}

TEST_F(SceneRenderTest, RunsTheSameShadersOnOpenGlEs3) {
    WindowOptions options = TestWindowOptions();
    options.api = GraphicsApi::OpenGLES30;
    if (!Open(options)) {
        GTEST_SKIP() << error.message;
    }
    BuildYard();
    const Screenshot shot = DrawFrame();
    EXPECT_EQ(display.scene->DrawCallsIssued(), 8u);
    ExpectColour(SeenAt(shot, {-2, 1, 0}), Lit(ColourFromHex(0xE4572E), {0, 1, 0}),
                 "the crate's top");
}

// Below full size or with multisampling the scene goes through a picture of its own, which must
// come out over the whole window with the same colours; Low also leaves the shadows out.
TEST_F(SceneRenderTest, EveryQualityLevelFillsTheWindowWithTheSameScene) {
    if (!Open(TestWindowOptions())) {
        GTEST_SKIP() << error.message;
    }
    BuildYard();
    // Its shadow lies on open lawn, away from any edge the scaled picture could blur into it.
    AddPart(MeshKind::Sphere, {2.5f, 1.5f, -3.5f}).SetScale(glm::vec3(0.6f)).SetCastsShadow(true);
    GraphicsQuality& quality = world.Module<Renderer>().Quality();
    const glm::vec3 lawn = Lit(ColourFromHex(0x8CCB5E), {0, 1, 0});
    const glm::vec3 sky = world.Module<Renderer>().Settings().clearColour;
    for (int level : {0, 1, 2}) {
        const QualityLevel& shown = GraphicsQuality::Levels[level];
        quality.SetLevel(level);
        display.scene->UseQuality(shown);
        const Screenshot shot = DrawFrame();
        const std::size_t pixels = static_cast<std::size_t>(shot.width * shot.height);
        EXPECT_GT(PixelsUnlike(shot, sky), pixels / 2) << shown.name;
        EXPECT_LT(PixelsUnlike(shot, sky), pixels) << shown.name;
        ExpectColour(SeenAt(shot, {-2, 1, 0}), Lit(ColourFromHex(0xE4572E), {0, 1, 0}),
                     shown.name.data());
        ExpectColour(SeenAt(shot, {1.5f, 0, -4}), lawn, shown.name.data());
        const float shaded = SeenAt(shot, {2.5f, 0, -3.5f}).g;
        EXPECT_EQ(shaded < lawn.g - 0.05f, shown.blobShadows) << shown.name;
        EXPECT_LE(display.scene->Samples(), shown.samples) << shown.name;
    }
}

TEST_F(SceneRenderTest, SavesThePictureOfTheAskedFrameAsPng) {
    TempFolder folder;
    FrontEndOptions options;
    options.maxFrames = 3;
    options.screenshotFrame = 2;
    options.screenshotPath = (folder / "yard.png").string();
    if (!Open(TestWindowOptions(), options)) {
        GTEST_SKIP() << error.message;
    }
    BuildYard();
    EXPECT_EQ(frontEnd->Run(), 0);

    std::ifstream file(options.screenshotPath, std::ios::binary);
    const std::vector<unsigned char> png{std::istreambuf_iterator<char>(file), {}};
    ASSERT_GT(png.size(), 24u);
    const std::vector<unsigned char> signature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    EXPECT_TRUE(std::equal(signature.begin(), signature.end(), png.begin()));
    const auto bigEndian = [&](std::size_t at) {
        return (std::uint32_t{png[at]} << 24) | (std::uint32_t{png[at + 1]} << 16) |
               (std::uint32_t{png[at + 2]} << 8) | std::uint32_t{png[at + 3]};
    };
    EXPECT_EQ(bigEndian(16), static_cast<std::uint32_t>(world.GetScreen().width));
    EXPECT_EQ(bigEndian(20), static_cast<std::uint32_t>(world.GetScreen().height));
}

}  // namespace
}  // namespace engine
