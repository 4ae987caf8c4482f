/*
 * Draws a small UI through the OpenGL device into a hidden window and compares pixels read back
 * from it with colours worked out by hand. SetUp opens the window and builds the canvas, each test
 * puts images or a label on it, and Draw ticks the world once and reads the framebuffer, so
 * whatever is to be seen must be in place before Draw. Sky gives the expected colour where no UI
 * covers the background.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/platform/FrontEnd.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"
#include "engine/render/UiGlRenderDevice.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiRenderer.h"
#include "tests/engine/platform/WindowTestSupport.h"
#include "tests/engine/ui/UiFixture.h"

namespace engine {
namespace {

// The UI drawn for real over the sky of the 3D pass, read back from the window's back buffer.
class UiGlRenderDeviceTest : public UiFixture {
protected:
    void SetUp() override {
        WindowOptions options;
        options.width = 200;
        options.height = 200;
        options.hidden = true;
        options.vsync = false;
        WindowError error;
        // Without a window there is nothing to draw into, so the test is skipped with the reason
        // instead of failing. The macro returns from SetUp, which leaves the members below null,
        // and the test body is not run.
        if (!display.Open(options, error)) {
            GTEST_SKIP() << error.message;
        }
        frontEnd = std::make_unique<FrontEnd>(world, *display.window, display.Devices());
        device = display.ui.get();
        canvas = &MakeCanvas("Canvas");
        const glm::vec2 pixels(world.GetScreen().width, world.GetScreen().height);
        canvas->GetGameObject().GetComponent<Canvas>()->SetReferenceResolution(pixels);
    }

    Screenshot Draw() {
        world.Tick(0.016f);
        return Screenshot::ReadFramebuffer(world.GetScreen().width, world.GetScreen().height);
    }

    glm::u8vec4 Sky() const {
        // The clear colour has channels from 0 to 1, which are scaled to bytes: 0.5 becomes 127.5
        // and rounds to 128.
        const glm::vec3 sky = world.FindModule<Renderer>()->Settings().clearColour;
        return {glm::round(sky * 255.0f), 255};
    }

    static void ExpectNear(glm::u8vec4 actual, glm::u8vec4 expected) {
        // The margin of 2 absorbs rounding in the blending: half white over no green gives 127.5,
        // which may be stored as 127 or 128.
        for (int c = 0; c < 4; ++c) {
            EXPECT_NEAR(actual[c], expected[c], 2) << "channel " << c;
        }
    }

    TestWindow display;
    std::unique_ptr<FrontEnd> frontEnd;
    UiGlRenderDevice* device = nullptr;
    RectTransform* canvas = nullptr;
};

TEST_F(UiGlRenderDeviceTest, DrawsImagesOverTheSceneInOneCall) {
    MakeImage(*canvas, "Red", {0, 0, 100, 200})
        .GetGameObject()
        .GetComponent<Image>()
        ->SetColor({1, 0, 0, 1});
    // Red fills the left half and the veil the bottom half, since canvas y grows upwards while the
    // screenshot's rows start at the top.
    MakeImage(*canvas, "Veil", {0, 0, 200, 100})
        .GetGameObject()
        .GetComponent<Image>()
        ->SetColor({1, 1, 1, 0.5f});
    const Screenshot shot = Draw();
    const int w = shot.width;
    const int h = shot.height;
    ExpectNear(shot.Pixel(w / 4, h / 4), {255, 0, 0, 255});  // top-left: red alone
    ExpectNear(shot.Pixel(3 * w / 4, h / 4), Sky());
    ExpectNear(shot.Pixel(w / 4, 3 * h / 4), {255, 128, 128, 255});  // veil over red
    const glm::u8vec4 sky = Sky();
    // White at half opacity gives the mean of the sky and 255: a channel of 55 becomes (55 + 255)
    // * 0.5 = 155.
    ExpectNear(shot.Pixel(3 * w / 4, 3 * h / 4), glm::u8vec4((glm::vec4(sky) + 255.0f) * 0.5f));
    EXPECT_EQ(device->DrawCallsIssued(), 1u);
}

TEST_F(UiGlRenderDeviceTest, DrawsRadialFillsAndText) {
    auto& pie = *MakeImage(*canvas, "Pie", {0, 0, 200, 200}).GetGameObject().GetComponent<Image>();
    pie.SetColor({0, 0, 1, 1});
    pie.SetFillMethod(FillMethod::Radial360);
    pie.SetFillAmount(0.25f);
    const std::optional<std::filesystem::path> font = UiFont::FindDefault();
    // Where no default font is found the renderer gets null and the ink check at the end is left
    // out, but the pie is still checked.
    world.Module<UiRenderer>().SetAssets({}, font ? UiFont::Load(*font) : nullptr);
    auto& label = MakeRect(*canvas, "Text", {0, 0, 100, 100}).GetGameObject().AddComponent<Label>();
    label.SetText("WWW");
    label.SetFontSize(30.0f);
    const Screenshot shot = Draw();
    const int w = shot.width;
    const int h = shot.height;
    ExpectNear(shot.Pixel(3 * w / 4, h / 4), {0, 0, 255, 255});  // the top-right quarter
    ExpectNear(shot.Pixel(w / 4, h / 4), Sky());
    int inked = 0;
    for (int y = h / 2; y < h; ++y) {
        for (int x = 0; x < w / 2; ++x) {
            inked += shot.Pixel(x, y).r > 240 && shot.Pixel(x, y).g > 240 ? 1 : 0;
        }
    }
    if (world.Module<UiRenderer>().Batcher().Font() != nullptr) {
        EXPECT_GT(inked, 100) << "white text in the bottom-left quarter";
    }
}

// The atlas image is a view the device trusts for size × size pixels; a short one must not be
// read past its end, and the atlas already on the GPU stays.
TEST_F(UiGlRenderDeviceTest, KeepsTheOldAtlasWhenTheNewImageIsShort) {
    MakeImage(*canvas, "Red", {0, 0, 200, 200})
        .GetGameObject()
        .GetComponent<Image>()
        ->SetColor({1, 0, 0, 1});
    Draw();
    const std::vector<std::uint8_t> shortImage(16, 0);
    LogCapture log;
    // The size claims 2048 × 2048 pixels, over four million, while the data holds 16 bytes.
    device->UploadAtlas({2048, shortImage});
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    const Screenshot shot = Draw();
    ExpectNear(shot.Pixel(shot.width / 2, shot.height / 2), {255, 0, 0, 255});
}

}  // namespace
}  // namespace engine
