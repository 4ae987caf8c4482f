/*
 * Drives a CameraController frame by frame and checks how it moves a pivot, both when it follows a
 * target and when a tour of queued positions interrupts the following. The fixture connects the
 * controller to a target, a pivot, an audio controller and a session whose set of showing popups
 * the tests edit directly. A test sets positions or requests, moves time on with world.Tick and
 * then reads the pivot. The number of "ping" sounds serves as the count of stops made.
 */
#include "game/presentation/CameraController.h"

#include <algorithm>
#include <set>
#include <typeindex>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/storage/PreferenceStore.h"
#include "services/core/AudioController.h"
#include "tests/game/presentation/PresentationTestSession.h"

namespace farmshop {
namespace {

// Stand-ins for the upgrade and the hiring popup, and a popup the tour does not wait for.
struct WaitedA {};
struct WaitedB {};
struct Other {};

constexpr float kFrame = 0.02f;
const glm::vec3 kStart(0.0f);
const glm::vec3 kFirst(5.0f, 0.0f, 0.0f);
const glm::vec3 kSecond(0.0f, 0.0f, 8.0f);

class CameraControllerTest : public ::testing::Test {
protected:
    CameraControllerTest() {
        target = &world.CreateGameObject("Player").GetTransform();
        pivot = &world.CreateGameObject("Pivot").GetTransform();
        // Starts away from the target, so the pivot stands at kStart only once Init has run.
        pivot->SetPosition({-3.0f, 0.0f, 0.0f});
        camera = &world.CreateGameObject("CameraRig").AddComponent<CameraController>();
        // The settings must be in place before the first tick, which leads to Init.
        camera->Configure(SettingsWithSpeed(5.0f));
        audio = &world.CreateGameObject("Audio").AddComponent<AudioController>(store);
        session = &world.CreateGameObject("Session").AddComponent<testing::PresentationTestSession>(
            testing::TestSession::Settings{.audioController = audio, .cameraController = camera},
            nullptr);
        world.Tick(kFrame);  // the session starts: the camera's Init puts the pivot on the target
    }

    CameraController::Settings SettingsWithSpeed(float speed) {
        CameraController::Settings settings;
        settings.movePivot = *pivot;
        settings.moveLerpSpeed = speed;
        settings.followTarget = *target;
        settings.tourWaitsForPopups = {typeid(WaitedA), typeid(WaitedB)};
        return settings;
    }
    // Runs whole frames until their sum reaches the given time, so the last one may go slightly
    // past it.
    void Seconds(float seconds) {
        for (float t = 0.0f; t < seconds; t += kFrame) {
            world.Tick(kFrame);
        }
    }
    // The limit of 1000 frames, 20 s of game time, keeps a tour that never finishes from hanging
    // the run. A failed ASSERT leaves only this helper; the calling test goes on.
    void RunTourToEnd() {
        for (int frame = 0; frame < 1000 && camera->IsFocusing(); ++frame) {
            world.Tick(kFrame);
        }
        ASSERT_FALSE(camera->IsFocusing());
    }
    // A sound that was never played has no entry, which counts as 0.
    int Pings() const {
        auto found = audio->SoundsPlayed().find("ping");
        return found == audio->SoundsPlayed().end() ? 0 : found->second;
    }

    engine::World world;
    engine::PreferenceStore store = engine::PreferenceStore::InMemory();
    engine::Transform* target = nullptr;
    engine::Transform* pivot = nullptr;
    CameraController* camera = nullptr;
    AudioController* audio = nullptr;
    testing::TestSession* session = nullptr;
};

// The share is speed times frame time, limited to 1. At speed 5 it is 5 x 0.1 = 0.5, so the pivot
// covers 5 of the 10 and then 2.5 of the remaining 5. At speed 30 it would be 3, yet the pivot
// lands on 10 and stays there.
TEST_F(CameraControllerTest, FollowClosesTheSameShareOfTheRemainingDistanceEachFrame) {
    struct Case {
        float speed;
        float afterOneFrame;
        float afterTwoFrames;
    };
    // With 0.1 s frames: a share of 0.5 per frame, and a share above 1 that jumps at once.
    for (const Case& c : {Case{5.0f, 5.0f, 7.5f}, Case{30.0f, 10.0f, 10.0f}}) {
        SCOPED_TRACE(c.speed);
        camera->Configure(SettingsWithSpeed(c.speed));
        // Puts the pivot back on the target, which the previous case left 10 further along x, so
        // each case measures from zero.
        camera->Init();
        const glm::vec3 from = target->Position();
        target->SetPosition(from + glm::vec3(10.0f, 0.0f, 0.0f));
        world.Tick(0.1f);
        EXPECT_FLOAT_EQ(pivot->Position().x - from.x, c.afterOneFrame);
        world.Tick(0.1f);
        EXPECT_FLOAT_EQ(pivot->Position().x - from.x, c.afterTwoFrames);
    }
}

TEST_F(CameraControllerTest, FollowsAnotherTargetUntilResetToThePlayer) {
    target->GetGameObject().SetTag("Player");
    engine::Transform& cart = world.CreateGameObject("Cart").GetTransform();
    cart.SetPosition({4.0f, 0.0f, 6.0f});
    camera->SetFollowTarget(cart);
    camera->Init();
    EXPECT_EQ(pivot->Position(), cart.Position());

    camera->ResetFollowTarget();
    // Without an Init the pivot glides. Each frame closes 5 x 0.02 = 0.1 of the gap, so it only
    // comes near the target and needs a tolerance, unlike the exact match after Init above.
    Seconds(3.0f);
    EXPECT_NEAR(glm::distance(pivot->Position(), target->Position()), 0.0f, 1e-3f);
}

TEST_F(CameraControllerTest, IgnoresARequestThatMaySkipWhenInView) {
    camera->TemporarilyFocus(kFirst, true);
    EXPECT_FALSE(camera->IsFocusing());
    target->SetPosition({0.0f, 0.0f, 4.0f});
    Seconds(2.0f);
    EXPECT_NEAR(pivot->Position().z, 4.0f, 1e-3f) << "the rig keeps following";
    EXPECT_EQ(Pings(), 0);
}

// Four requests give two stops: kFirst is dropped both right after itself and after kSecond,
// because it is still queued.
TEST_F(CameraControllerTest, VisitsEachQueuedPositionOnceAndEndsOnTheFollowTarget) {
    camera->TemporarilyFocus(kFirst, false);
    camera->TemporarilyFocus(kFirst, false);
    camera->TemporarilyFocus(kSecond, false);
    camera->TemporarilyFocus(kFirst, false);
    EXPECT_TRUE(camera->IsFocusing());
    // Moved during the tour, so the last check can tell the target's current position from the
    // place where the tour began.
    target->SetPosition({1.0f, 0.0f, 1.0f});

    bool reachedFirst = false;
    bool reachedSecond = false;
    for (int frame = 0; frame < 1000 && camera->IsFocusing(); ++frame) {
        world.Tick(kFrame);
        // Exact equality is intended: the pivot must land on the position itself for at least one
        // frame, not just pass near it.
        reachedFirst = reachedFirst || pivot->Position() == kFirst;
        reachedSecond = reachedSecond || pivot->Position() == kSecond;
    }

    EXPECT_TRUE(reachedFirst);
    EXPECT_TRUE(reachedSecond);
    EXPECT_EQ(Pings(), 2);
    EXPECT_FALSE(camera->IsFocusing());
    EXPECT_EQ(pivot->Position(), target->Position());
}

TEST_F(CameraControllerTest, TheGlideBackEasesOutOfTheStopAndIntoTheTarget) {
    camera->TemporarilyFocus(kFirst, false);
    // The first ping marks the arrival, so the steps recorded afterwards belong to the stop and
    // the glide back.
    while (Pings() == 0 && camera->IsFocusing()) {
        world.Tick(kFrame);
    }
    std::vector<float> steps;
    glm::vec3 last = pivot->Position();
    while (camera->IsFocusing()) {
        world.Tick(kFrame);
        // Frames spent standing at the stop give a step of zero and are left out, so the first
        // entry is the first real movement.
        if (const float step = glm::distance(pivot->Position(), last); step > 0.0f) {
            steps.push_back(step);
        }
        last = pivot->Position();
    }
    // An even glide would move 2 x 0.02 of the 5 m every frame.
    const float even = 2.0f * kFrame * glm::distance(kFirst, kStart);
    ASSERT_GE(steps.size(), 3u);
    // Even is 2 x 0.02 x 5 = 0.2, so the first and last steps must stay below 0.1 and the longest
    // must exceed 0.24.
    EXPECT_LT(steps.front(), 0.5f * even);
    EXPECT_GT(*std::max_element(steps.begin(), steps.end()), 1.2f * even);
    EXPECT_LT(steps.back(), 0.5f * even);
    EXPECT_EQ(pivot->Position(), target->Position());
}

TEST_F(CameraControllerTest, TourWaitsWhileAWaitedForPopupIsShowingOrQueued) {
    std::set<std::type_index>& showing = session->popupsShowingOrQueued;
    showing = {typeid(Other), typeid(WaitedA)};
    camera->TemporarilyFocus(kFirst, false);
    // A rig that still followed would leave kStart now, so the check below covers following as
    // well as touring.
    target->SetPosition({-4.0f, 0.0f, 0.0f});
    Seconds(3.0f);
    EXPECT_EQ(pivot->Position(), kStart) << "neither touring nor following";

    // The wait passes from WaitedA to WaitedB with no moment in between when neither is in the
    // set.
    showing = {typeid(WaitedA), typeid(WaitedB)};
    Seconds(2.0f);
    showing = {typeid(WaitedB)};
    Seconds(2.0f);
    EXPECT_EQ(pivot->Position(), kStart);
    EXPECT_EQ(Pings(), 0);

    showing = {typeid(Other)};
    RunTourToEnd();
    EXPECT_EQ(Pings(), 1);
}

TEST_F(CameraControllerTest, RequestDuringTheReturnGlideIsVisitedFromWhereThePivotIs) {
    camera->TemporarilyFocus(kFirst, false);
    while (Pings() == 0 && camera->IsFocusing()) {
        world.Tick(kFrame);
    }
    Seconds(1.2f);  // the stop, then part of the glide back
    const glm::vec3 midGlide = pivot->Position();
    // These bounds prove that the pivot really is between the stop and the target. If the stop or
    // glide times change, the test ends here instead of failing confusingly below.
    ASSERT_GT(midGlide.x, kStart.x + 0.1f);
    ASSERT_LT(midGlide.x, kFirst.x - 0.1f);

    camera->TemporarilyFocus(kSecond, false);
    world.Tick(kFrame);
    EXPECT_EQ(pivot->Position(), midGlide) << "the glide stops where it is";
    Seconds(0.2f);
    const glm::vec3 moved = pivot->Position();
    // The cross product is zero when the movement lies on the line from midGlide to kSecond. It is
    // also zero for no movement or a reversed one, which the dot product below rules out.
    const glm::vec3 cross = glm::cross(moved - midGlide, kSecond - midGlide);
    EXPECT_LT(glm::length(cross), 1e-3f) << "the move to the new position starts at the pivot";
    EXPECT_GT(glm::dot(moved - midGlide, kSecond - midGlide), 0.0f);

    RunTourToEnd();
    EXPECT_EQ(Pings(), 2);
    EXPECT_EQ(pivot->Position(), target->Position());
}

}  // namespace
}  // namespace farmshop
