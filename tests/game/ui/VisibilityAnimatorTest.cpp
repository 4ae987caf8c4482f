/*
 * Runs the show and hide animators on a hand-ticked world and checks alpha, position, scale,
 * active state and the order of notifications. The fixture's panel fades through a canvas group,
 * and Record() writes its four events into notes, so a test compares the whole sequence at once.
 * DOShow() and DOHide() flip IsVisible() immediately, while the look follows over the next ticks.
 * Later tests use other animators, some of which drive the fixture's fade as one of their parts.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/FadeVisibilityAnimators.h"
#include "game/ui/MultipleVisibleAnimatorsAnimator.h"
#include "game/ui/OffScreenVisibilityAnimator.h"
#include "game/ui/PopupVisibilityAnimator.h"

namespace farmshop {
namespace {

// A half-second tween takes 4 of these frames and a quarter-second one takes 2. Many waits below
// add a spare frame, so they do not depend on the exact tick in which a tween ends.
constexpr float kFrame = 0.125f;  // exact, so that tween times land on frames

class VisibilityAnimatorTest : public ::testing::Test {
protected:
    // The member initializers have already created the panel and its animator when this body runs.
    // The canvas group therefore joins later than the animator, which cannot count on finding it
    // while being added.
    VisibilityAnimatorTest() {
        panel.AddComponent<engine::CanvasGroup>();
        fade.Configure({.showDuration = 0.5f, .hideDuration = 0.5f});
        Record(fade);
    }

    void Record(VisibilityAnimator& animator) {
        animator.PreShow.Subscribe([this] { notes.push_back("PreShow"); });
        animator.Shown.Subscribe([this] { notes.push_back("Shown"); });
        animator.PreHide.Subscribe([this] { notes.push_back("PreHide"); });
        animator.Hidden.Subscribe([this] { notes.push_back("Hidden"); });
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            world.Tick(kFrame);
        }
    }
    float Alpha() const { return panel.GetComponent<engine::CanvasGroup>()->Alpha(); }

    // The order of these members matters: the panel is created in the world and the animator on
    // the panel, so each needs the one before it.
    engine::World world;
    engine::GameObject& panel = world.CreateGameObject("Panel");
    CanvasGroupVisibilityAnimator& fade = panel.AddComponent<CanvasGroupVisibilityAnimator>();
    std::vector<std::string> notes;
};

TEST_F(VisibilityAnimatorTest, ShowsAndHidesWithTheirNotificationsAroundTheTween) {
    // Starts from a switched-off object, because showing also has to activate it or the tween
    // would play unseen.
    panel.SetActive(false);
    fade.DOShow();
    EXPECT_TRUE(fade.IsVisible()) << "the state flips at once";
    Frames(1);
    EXPECT_TRUE(panel.ActiveSelf());
    EXPECT_EQ(notes, std::vector<std::string>{"PreShow"});
    // Together with the frame above this makes 5, one more than the 4 the tween needs, so Shown
    // must have been raised by now.
    Frames(4);
    EXPECT_FLOAT_EQ(Alpha(), 1.0f);
    EXPECT_EQ(notes, (std::vector<std::string>{"PreShow", "Shown"}));

    notes.clear();
    fade.DOHide();
    Frames(2);
    EXPECT_TRUE(panel.ActiveSelf()) << "visible while it fades";
    Frames(3);
    EXPECT_FLOAT_EQ(Alpha(), 0.0f);
    EXPECT_FALSE(panel.ActiveSelf());
    EXPECT_EQ(notes, (std::vector<std::string>{"PreHide", "Hidden"}));
}

TEST_F(VisibilityAnimatorTest, ShowingTheVisibleOrHidingTheHiddenDoesNothing) {
    // Gives the group a visible look that contradicts the hidden state of a fresh animator. The
    // first DOHide() has no tween to play, yet it corrects the alpha, leaves the object active and
    // raises no notification.
    panel.GetComponent<engine::CanvasGroup>()->SetAlpha(1.0f);
    EXPECT_FALSE(fade.DOHide().IsActive()) << "a fresh animator counts as hidden";
    EXPECT_FLOAT_EQ(Alpha(), 0.0f) << "its first call puts it in its hidden look";
    EXPECT_TRUE(panel.ActiveSelf());
    Frames(2);
    EXPECT_TRUE(notes.empty());

    fade.DOShow();
    Frames(5);
    notes.clear();
    EXPECT_FALSE(fade.DOShow().IsActive());
    Frames(5);
    EXPECT_TRUE(notes.empty());
}

TEST_F(VisibilityAnimatorTest, AnInterruptingTweenPlaysOnFromWhereTheOtherStopped) {
    fade.DOShow();
    // Two of the four frames have passed, so the alpha lies somewhere in the middle. The bounds
    // below are wide in order not to assume a particular easing curve.
    Frames(2);
    const float halfway = Alpha();
    ASSERT_GT(halfway, 0.3f);
    ASSERT_LT(halfway, 1.0f);
    fade.DOHide();
    Frames(1);
    EXPECT_LT(Alpha(), halfway) << "no jump to full alpha first";
    EXPECT_GT(Alpha(), 0.0f);
    fade.DOShow();
    Frames(8);
    EXPECT_FLOAT_EQ(Alpha(), 1.0f);
    EXPECT_TRUE(panel.ActiveSelf());
    EXPECT_EQ(notes, (std::vector<std::string>{"PreShow", "PreHide", "PreShow", "Shown"}))
        << "a stopped tween raises no closing notification";
}

TEST_F(VisibilityAnimatorTest, AGraphicFadesBackToTheAlphaItWasPlacedWith) {
    auto& image = world.CreateGameObject("Image").AddComponent<engine::Image>();
    // The alpha has to be set before the animator initializes, since that step remembers it as the
    // shown look and then drops the image to 0. Showing therefore ends at 0.8 and not at 1.
    image.SetAlpha(0.8f);
    auto& animator = image.GetGameObject().AddComponent<FadeVisibilityAnimator>();
    animator.InitializeIfNotInitialized();
    EXPECT_FLOAT_EQ(image.Alpha(), 0.0f);
    animator.DOShow();
    Frames(4);
    EXPECT_FLOAT_EQ(image.Alpha(), 0.8f);
}

TEST_F(VisibilityAnimatorTest, WithoutWhatItFadesItOnlySwitchesTheObject) {
    auto& bare = world.CreateGameObject("Bare").AddComponent<CanvasGroupVisibilityAnimator>();
    engine::LogCapture log;
    // No canvas group was added here. Showing must report that once and still leave the animator
    // usable, so that hiding can switch the object off.
    bare.DOShow();
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
    Frames(1);
    bare.DOHide();
    Frames(1);
    EXPECT_FALSE(bare.GetGameObject().ActiveSelf());
}

TEST_F(VisibilityAnimatorTest, OffScreenSlidesPastTheEdgeItIsAnchoredTo) {
    engine::Screen& screen = world.GetScreen();
    // The area starts 40 in from the left and is 80 narrower than the screen, which leaves 40 on
    // the right as well. Vertically 60 and 40 add up to 100. The slides below use these sums and
    // not the margin of one side.
    screen.safeArea = {40.0f, 60.0f, static_cast<float>(screen.width) - 80.0f,
                       static_cast<float>(screen.height) - 100.0f};  // margins 80 and 100
    struct Case {
        const char* name;
        glm::vec2 anchorMin;
        glm::vec2 anchorMax;
        glm::vec2 outside;
    };
    const glm::vec2 inside{30.0f, -50.0f};
    for (const Case& c : {
             // The coordinate across the edge is negated and then moved outwards by the whole
             // margin, while the other one stays. Left turns x 30 into -30 - 80 = -110, right into
             // -30 + 80 = 50, and top turns y -50 into 50 + 100 = 150. The stretched rect belongs
             // to no single edge and takes the configured outsidePosition.
             Case{"left", {0.0f, 0.5f}, {0.0f, 0.5f}, {-30.0f - 80.0f, -50.0f}},
             Case{"right", {1.0f, 0.2f}, {1.0f, 0.8f}, {80.0f - 30.0f, -50.0f}},
             Case{"bottom", {0.2f, 0.0f}, {0.8f, 0.0f}, {30.0f, 50.0f - 100.0f}},
             Case{"top", {0.5f, 1.0f}, {0.5f, 1.0f}, {30.0f, 100.0f + 50.0f}},
             Case{"stretched", {0.0f, 0.0f}, {1.0f, 1.0f}, {7.0f, 9.0f}},
         }) {
        SCOPED_TRACE(c.name);
        engine::RectTransform& rect = engine::RectTransform::CreateObject(world, c.name);
        rect.SetAnchors(c.anchorMin, c.anchorMax);
        // Has to come before the initialization, which takes the current position as the place to
        // return to and then moves the rect outside.
        rect.SetAnchoredPosition(inside);
        auto& slide = rect.GetGameObject().AddComponent<OffScreenVisibilityAnimator>();
        slide.Configure({.showDuration = 0.25f, .hideDuration = 0.25f, .outsidePosition = {7, 9}});
        slide.InitializeIfNotInitialized();
        EXPECT_EQ(rect.AnchoredPosition(), c.outside);
        slide.DOShow();
        Frames(3);
        EXPECT_EQ(rect.AnchoredPosition(), inside);
        slide.DOHide();
        Frames(3);
        EXPECT_EQ(rect.AnchoredPosition(), c.outside);
    }
}

TEST_F(VisibilityAnimatorTest, SeveralAnimatorsHideTogetherAndTheirObjectWaitsForTheLongest) {
    engine::GameObject& group = world.CreateGameObject("Group");
    auto& quick = world.CreateGameObject("Quick", &group.GetTransform())
                      .AddComponent<CanvasGroupVisibilityAnimator>();
    quick.GetGameObject().AddComponent<engine::CanvasGroup>();
    quick.Configure({.showDuration = 0.25f, .hideDuration = 0.25f});
    auto& all = group.AddComponent<MultipleVisibleAnimatorsAnimator>();
    // The quick child sits inside the group and the fixture's panel outside it. Both are driven
    // through the combined animator, which takes any mix of objects.
    all.Configure({.visibilityAnimators = {quick, fade}});
    group.SetActive(false);

    all.DOShow();
    Frames(1);
    EXPECT_TRUE(group.ActiveSelf());
    EXPECT_TRUE(quick.IsVisible());
    EXPECT_TRUE(fade.IsVisible());
    Frames(4);
    all.DOHide();
    // After 3 frames the quick fade, 2 frames long, has switched its object off, while the 4
    // frames of the other are not over. The group may go off only after the longer one, here
    // within 5 frames.
    Frames(3);
    EXPECT_FALSE(quick.GetGameObject().ActiveSelf());
    EXPECT_TRUE(group.ActiveSelf()) << "the half-second fade is still playing";
    Frames(2);
    EXPECT_FALSE(group.ActiveSelf());
    EXPECT_FALSE(panel.ActiveSelf());
}

TEST_F(VisibilityAnimatorTest, APopupGrowsToFullSizeWhileItsScreenFadeShows) {
    engine::RectTransform& rect = engine::RectTransform::CreateObject(world, "Popup");
    auto& popup = rect.GetGameObject().AddComponent<PopupVisibilityAnimator>();
    popup.Configure({.scaleDuration = 0.25f, .screenFade = fade});
    popup.DOShow();
    // Read before any tick: the call itself must put the popup at its small starting size, or the
    // first drawn frame would show it full size.
    EXPECT_FLOAT_EQ(rect.GetTransform().LocalScale().x, 0.7f);
    Frames(1);
    EXPECT_TRUE(fade.IsVisible());
    Frames(4);
    EXPECT_FLOAT_EQ(rect.GetTransform().LocalScale().x, 1.0f);
    EXPECT_FLOAT_EQ(Alpha(), 1.0f);

    // Hiding plays no shrinking. The popup goes off within a frame, while the screen fade lives on
    // another object and can finish its half second.
    popup.DOHide();
    Frames(1);
    EXPECT_FALSE(rect.GetGameObject().ActiveSelf()) << "switched off at once";
    EXPECT_FALSE(fade.IsVisible());
    Frames(4);
    EXPECT_FALSE(panel.ActiveSelf());
}

}  // namespace
}  // namespace farmshop
