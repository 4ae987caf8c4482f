/*
 * Ticks a world with recording devices attached and checks what UiRenderer sends them and when.
 * The scene device and the UI device append to one shared log, so a single comparison shows the
 * order between them as well as the number of calls. The atlas counts as part of that traffic: it
 * goes out before the first draw, and again when its content, the device or the assets change.
 * Batching and asset loading are also exercised with no device set.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UiRenderer.h"
#include "tests/engine/ui/UiFixture.h"
#include "tests/support/TempFolder.h"

namespace engine {
namespace {

using Calls = std::vector<std::string>;

// Copies the pixels and counts out of its arguments instead of keeping references, so a test can
// still read them after the tick is over. Each call overwrites the values of the one before; only
// the log accumulates.
class RecordingUiDevice : public UiRenderDevice {
public:
    explicit RecordingUiDevice(Calls& calls) : _calls(calls) {}
    void UploadAtlas(const UiAtlasImage& atlas) override {
        _calls.push_back("upload");
        uploadedSize = atlas.size;
        uploaded.assign(atlas.rgba.begin(), atlas.rgba.end());
    }
    void Draw(const UiDrawData& frame, glm::ivec2 size) override {
        _calls.push_back("ui");
        vertices = frame.vertices.size();
        indices = frame.indices.size();
        targetSize = size;
    }

    int uploadedSize = 0;
    std::vector<std::uint8_t> uploaded;
    std::size_t vertices = 0;
    std::size_t indices = 0;
    glm::ivec2 targetSize{0};

private:
    Calls& _calls;
};

class RecordingSceneDevice : public RenderDevice {
public:
    explicit RecordingSceneDevice(Calls& calls) : _calls(calls) {}
    void DrawFrame(const FrameView&, const RenderSettings&, const DrawList&) override {
        _calls.push_back("scene");
    }

private:
    Calls& _calls;
};

class UiRendererTest : public UiFixture {
protected:
    UiRenderer& ui = world.Module<UiRenderer>();
    // Declared before device, which keeps a reference to it, so the log is built first and
    // destroyed last.
    Calls calls;
    RecordingUiDevice device{calls};
};

TEST_F(UiRendererTest, DrawsTheUiAfterTheScene) {
    RecordingSceneDevice scene(calls);
    world.Module<Renderer>().SetDevice(&scene);
    ui.SetDevice(&device);
    world.Tick(0.016f);
    // The upload has to come before the UI draw, because the draw samples the atlas.
    EXPECT_EQ(calls, (Calls{"scene", "upload", "ui"}));
    // The scene device is a local of this test while the world belongs to the fixture, so it is
    // detached before it goes out of scope.
    world.Module<Renderer>().SetDevice(nullptr);
}

TEST_F(UiRendererTest, UploadsTheAtlasOnlyWhenItChanged) {
    ui.SetAssets({}, nullptr);
    ui.SetDevice(&device);
    RectTransform& canvas = MakeCanvas("Canvas");
    world.Tick(0.016f);
    world.Tick(0.016f);
    EXPECT_EQ(calls, (Calls{"upload", "ui", "ui"}));
    // The icon asks for a sprite that the atlas does not hold yet, which is what makes the next
    // tick upload again. The tick before it uploaded nothing, as the atlas had not changed.
    MakeImage(canvas, "Icon", {0, 0, 10, 10})
        .GetGameObject()
        .GetComponent<Image>()
        ->SetSpriteId("new");
    world.Tick(0.016f);
    EXPECT_EQ(calls, (Calls{"upload", "ui", "ui", "upload", "ui"}));
    EXPECT_EQ(device.uploadedSize, ui.Batcher().Atlas().Size());
    EXPECT_EQ(device.uploaded, ui.Batcher().Atlas().Pixels()) << "the atlas with the new sprite";
    // One image is one quad: four corners, and two triangles of three indices.
    EXPECT_EQ(device.vertices, 4u);
    EXPECT_EQ(device.indices, 6u);
    EXPECT_EQ(device.targetSize, glm::ivec2(1080, 1920));
}

TEST_F(UiRendererTest, SendsTheAtlasAgainToANewDeviceOrAfterNewAssets) {
    ui.SetDevice(&device);
    world.Tick(0.016f);
    RecordingUiDevice other(calls);
    // The atlas itself is unchanged here, but the new device has not received it, so it needs its
    // own upload. Both devices write to the same log, which therefore reads as three upload and
    // draw pairs.
    ui.SetDevice(&other);
    world.Tick(0.016f);
    ui.SetAssets({}, nullptr);
    world.Tick(0.016f);
    EXPECT_EQ(calls, (Calls{"upload", "ui", "upload", "ui", "upload", "ui"}));
}

TEST_F(UiRendererTest, BatchesWithoutADevice) {
    RectTransform& canvas = MakeCanvas("Canvas");
    MakeImage(canvas, "Panel", {0, 0, 10, 10});
    world.Tick(0.016f);
    EXPECT_EQ(ui.Batcher().Mesh().Vertices().size(), 4u);
}

TEST_F(UiRendererTest, LoadAssetsGoesOnWithoutASpriteTable) {
    TempFolder emptyRoot;
    LogCapture capture;
    ui.LoadAssets(emptyRoot.Path());
    EXPECT_EQ(ui.Batcher().Sprites().Registry().Count(), 0u);
    // The absent sprite table accounts for one error. A second one is expected when FindDefault
    // comes back with no font, so the count depends on the machine that runs the test.
    EXPECT_EQ(capture.Count(LogLevel::Error), UiFont::FindDefault() ? 1u : 2u);
    world.Tick(0.016f);
}

}  // namespace
}  // namespace engine
