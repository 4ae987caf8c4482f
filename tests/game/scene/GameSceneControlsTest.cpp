// The farm scene's screen as a player meets it: the price tags beside their pads, the joystick
// under the finger, and the keys that walk at once.
#include <gtest/gtest.h>

#include "engine/core/Camera.h"
#include "engine/input/Input.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiRenderer.h"
#include "game/presentation/SpotPriceTag.h"
#include "game/world/PlayerControls.h"
#include "game/world/ShopBuilder.h"
#include "game/world/SiphonSpot.h"
#include "tests/game/scene/FarmSceneTest.h"

namespace farmshop {
namespace {

// Takes the atlas and the draw data and throws them away, so the UI renderer has a device to draw
// to and the tests need no window.
class UnseenUiDevice : public engine::UiRenderDevice {
public:
    void UploadAtlas(const engine::UiAtlasImage&) override {}
    void Draw(const engine::UiDrawData&, glm::ivec2) override {}
};

// Runs the scene with a UI renderer that has sprites, a font and a device. The screen's size goes
// through _size, because the base class calls BeforeLoad itself and passes it nothing but the
// world.
class GameSceneControlsTest : public FarmSceneTest {
protected:
    // moveInput is static and outlives the world, so a test that ended with the stick pushed would
    // have the next test's player walking.
    ~GameSceneControlsTest() override { PlayerControls::moveInput = glm::vec2(0.0f); }

    // The scene on a screen of `size` that draws its widgets, with the shipped sprites and font.
    void StartShown(glm::ivec2 size) {
        // Set before StartSession, which calls BeforeLoad, where the size is read.
        _size = size;
        StartSession();
        Frames(1);
    }
    // Runs after the scene is registered and before it is loaded, so the objects find the final
    // screen size and the loaded font when they start. A test that calls StartSession directly
    // gets the default 1080x1920.
    void BeforeLoad(engine::World& scene) override {
        scene.GetScreen().Resize(_size.x, _size.y);
        auto& ui = scene.Module<engine::UiRenderer>();
        ui.LoadAssets(DataRoot());
        ui.SetDevice(&device);
    }

    engine::Input& Input() { return world->Module<engine::Input>(); }
    glm::vec3 PlayerPosition() { return Session().GetPlayer()->GetTransform().Position(); }

    UnseenUiDevice device;

private:
    glm::ivec2 _size{1080, 1920};
};

// The square around the pad's disc in pixels. The second point lies half a pad to the camera's
// right, a direction parallel to the image, so the tilt of the view does not shorten the radius. A
// centre at (300, 400) and a rim point at (340, 400) give a radius of 40 and the square {260, 360,
// 80, 80}.
engine::Rect PadOnScreen(const engine::Camera& camera, glm::vec3 pad) {
    const glm::vec3 centre = camera.WorldToScreenPoint(pad);
    const glm::vec3 rim =
        camera.WorldToScreenPoint(pad + camera.GetTransform().Right() * (SpotPadSize * 0.5f));
    const float radius = glm::distance(glm::vec2(centre), glm::vec2(rim));
    return {centre.x - radius, centre.y - radius, radius * 2.0f, radius * 2.0f};
}

// The comparisons are strict, so rectangles that share just an edge do not overlap: one from x 0
// to 10 and one from x 10 to 20 stand side by side.
bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

TEST_F(GameSceneControlsTest, PriceTagsStandBesideTheirPadsInsideTheScreenAndFitTheirText) {
    // One upright and one wide screen, each with a session of its own.
    for (const glm::ivec2 size : {glm::ivec2(540, 960), glm::ivec2(1280, 720)}) {
        SCOPED_TRACE(testing::Message() << size.x << "x" << size.y);
        StartShown(size);
        const engine::Camera& camera = *engine::Camera::Main(*world);
        const engine::Rect screen{0.0f, 0.0f, static_cast<float>(size.x),
                                  static_cast<float>(size.y)};
        int shown = 0;
        for (const SpotPriceTag* tag : world->FindObjectsByType<SpotPriceTag>()) {
            if (!tag->Widgets().visualContainer->ActiveInHierarchy()) {
                continue;
            }
            ++shown;
            // The tag's own point is its pad's point on the screen.
            const glm::vec2 point = tag->GetComponent<engine::RectTransform>()->ScreenPosition();
            const SiphonSpot* pad = nullptr;
            // The tag is paired with its pad by position alone: the pad whose centre projects to
            // within half a pixel of the tag's point.
            for (const SiphonSpot* spot : world->FindObjectsByType<SiphonSpot>()) {
                if (glm::distance(
                        glm::vec2(camera.WorldToScreenPoint(spot->GetTransform().Position())),
                        point) < 0.5f) {
                    pad = spot;
                }
            }
            // An ASSERT, because the pad is dereferenced below.
            ASSERT_NE(pad, nullptr);
            const engine::Rect panel = tag->Widgets().panel->ScreenRect();
            EXPECT_GE(panel.x, screen.x);
            EXPECT_GE(panel.y, screen.y);
            EXPECT_LE(panel.x + panel.width, screen.x + screen.width);
            EXPECT_LE(panel.y + panel.height, screen.y + screen.height);
            EXPECT_FALSE(Overlap(panel, PadOnScreen(camera, pad->GetTransform().Position())));
            const engine::Label& label = *tag->Widgets().nameText;
            // The ratio of the panel's pixels to the tag's own units. A panel drawn at half of
            // SpotPriceTag::Size gives 0.5, and a font of 40 is then measured at 20.
            const float scale = panel.height / SpotPriceTag::Size;
            const float text = world->Module<engine::UiRenderer>().TextWidth(
                label.Text(), label.FontSize() * scale);
            // A width of zero would pass the next check without proving anything, so it is ruled
            // out first.
            EXPECT_GT(text, 0.0f) << "the shipped font measures the name";
            EXPECT_LT(text, panel.width) << label.Text();
        }
        // Hidden tags are skipped above, so without this count a scene that showed no tag would
        // pass.
        EXPECT_GT(shown, 0) << "the first site's tag is in view";
        EndSession();
    }
}

TEST_F(GameSceneControlsTest, TheJoystickShowsUnderTheFingerWhileItDragsAndHidesWhenItLifts) {
    StartShown({1080, 1920});
    // The search includes inactive objects, as the stick is hidden until a finger comes down.
    auto* stick = world->FindFirstObjectByType<engine::Joystick>(true);
    ASSERT_NE(stick, nullptr);
    engine::GameObject& base = stick->GetGameObject();
    EXPECT_FALSE(base.ActiveInHierarchy());

    const glm::vec2 finger{540.0f, 700.0f};
    // The id 1 ties the touch, its move and its lift together, and the frame after each lets the
    // stick react.
    Input().BeginTouch(1, finger);
    Frames(1);
    ASSERT_TRUE(base.ActiveInHierarchy());
    const engine::Rect rim = base.GetComponent<engine::RectTransform>()->ScreenRect();
    EXPECT_NEAR(
        glm::distance(glm::vec2(rim.x + rim.width * 0.5f, rim.y + rim.height * 0.5f), finger), 0.0f,
        0.5f);
    EXPECT_GT(rim.width, 100.0f);
    EXPECT_NE(base.GetComponent<engine::Image>(), nullptr) << "the base is drawn";

    const engine::RectTransform* knob = nullptr;
    for (const engine::Image* image : base.GetComponentsInChildren<engine::Image>()) {
        if (image->GetGameObject().Name() == "Handle") {
            knob = image->GetComponent<engine::RectTransform>();
        }
    }
    ASSERT_NE(knob, nullptr) << "the knob is drawn";
    // The finger ends at x 1540, far past the rim and the screen's edge, so the knob must be
    // clamped.
    Input().MoveTouch(1, finger + glm::vec2(1000.0f, 0.0f));
    Frames(1);
    const engine::Rect pushed = knob->ScreenRect();
    const float knobX = pushed.x + pushed.width * 0.5f;
    // The rim was measured before the drag, so this also fails if the base follows the finger.
    EXPECT_NEAR(knobX, rim.x + rim.width, 1.0f) << "a long drag holds the knob at the rim";
    EXPECT_GT(PlayerControls::moveInput.x, 0.99f);

    Input().EndTouch(1);
    Frames(1);
    EXPECT_FALSE(base.ActiveInHierarchy());
    EXPECT_EQ(PlayerControls::moveInput, glm::vec2(0.0f));
}

// A key walks at full speed from the frame it goes down and stops in the frame it comes up.
TEST_F(GameSceneControlsTest, KeysSteerThePlayerAtOnce) {
    StartSession();
    // The stick pushed fully is the yardstick for full speed, measured over one frame.
    PlayerControls::moveInput = {1.0f, 0.0f};
    glm::vec3 before = PlayerPosition();
    Frames(1);
    const float stickStep = glm::distance(PlayerPosition(), before);
    PlayerControls::moveInput = glm::vec2(0.0f);
    // A frame without input separates the two measurements, so the key's step does not ride on the
    // stick's.
    Frames(1);
    ASSERT_GT(stickStep, 0.0f);

    Input().PressKey(engine::Key::D);
    before = PlayerPosition();
    Frames(1);
    // A walk that sped up gradually would make a shorter first step and miss the 1% tolerance.
    EXPECT_NEAR(glm::distance(PlayerPosition(), before), stickStep, stickStep * 0.01f);
    Input().ReleaseKey(engine::Key::D);
    // Read again after the release, so just the frame that follows it counts, and a slide to a
    // stop would show.
    before = PlayerPosition();
    Frames(1);
    EXPECT_LT(glm::distance(PlayerPosition(), before), 1e-5f);
}

}  // namespace
}  // namespace farmshop
