/*
 * Checks the Fade tweens for a CanvasGroup and an Image by ticking the world in frames of fixed
 * length. A fade reads its starting alpha at its first update and not when it is created, and it
 * ends when its target is destroyed.
 */
#include "engine/ui/UiTweens.h"

#include <gtest/gtest.h>

#include "engine/motion/TweenSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "tests/engine/ui/UiFixture.h"

namespace engine {
namespace {

// One eighth is exact in binary, so four frames add up to precisely 0.5 seconds.
constexpr float kFrame = 0.125f;

class UiTweensTest : public UiFixture {
protected:
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            world.Tick(kFrame);
        }
    }

    RectTransform& canvas = MakeCanvas("Canvas");
    RectTransform& panel = MakeImage(canvas, "Panel", {0, 0, 100, 100});
    CanvasGroup& group = panel.GetGameObject().AddComponent<CanvasGroup>();
    Image& image = *panel.GetGameObject().GetComponent<Image>();
};

TEST_F(UiTweensTest, FadesFromTheAlphaReadAtTheStart) {
    image.SetColor({0.2f, 0.4f, 0.6f, 1.0f});
    Tween groupFade = Fade(group, 0.0f, 0.5f).SetEase(Ease::Linear);
    Tween imageFade = Fade(image, 0.5f, 0.5f).SetEase(Ease::Linear);
    group.SetAlpha(0.8f);  // before the first tween update: the start value
    Frames(2);
    // Half of the time has passed: the group is halfway from 0.8 to 0, and the image halfway from
    // 1 to 0.5.
    EXPECT_FLOAT_EQ(group.Alpha(), 0.4f);
    EXPECT_FLOAT_EQ(image.Alpha(), 0.75f);
    EXPECT_EQ(image.Color().r, 0.2f) << "only the alpha moves";
    Frames(2);
    EXPECT_FLOAT_EQ(group.Alpha(), 0.0f);
    EXPECT_FLOAT_EQ(image.Alpha(), 0.5f);
    EXPECT_FALSE(groupFade.IsActive());
    EXPECT_FALSE(imageFade.IsActive());
}

TEST_F(UiTweensTest, AFadeDiesWithWhatItFades) {
    Tween groupFade = Fade(group, 0.0f, 1.0f);
    Tween imageFade = Fade(image, 0.0f, 1.0f);
    // Both components sit on the same game object, yet only one tween is killed, so the binding is
    // to the component.
    EXPECT_EQ(TweenSystem::Of(group).Kill(image), 1) << "bound to the graphic";
    EXPECT_FALSE(imageFade.IsActive());
    world.Destroy(panel.GetGameObject());
    Frames(2);
    // The group is gone by now, so only the tween handle is used.
    EXPECT_FALSE(groupFade.IsActive());
}

}  // namespace
}  // namespace engine
