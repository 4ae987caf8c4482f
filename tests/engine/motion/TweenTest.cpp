/*
 * Each test starts tweens on a fresh world, steps it in frames of 0.125 seconds and compares
 * transforms, captured variables, handles and callback counts with values worked out by hand.
 * Tweens advance inside the world's tick, so a value is read after a call to Frames, except where
 * Kill or Complete acts at once. Handles returned by the tween system are kept to ask whether a
 * tween is still alive, while lambdas record what ran and in which order. Interpolated values are
 * compared with a tolerance, but end values mostly with exact equality, because a finished tween
 * has to write its end and not a rounded neighbour.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Log.h"
#include "tests/engine/motion/TweenFixture.h"

namespace engine {
namespace {

using Journal = std::vector<std::string>;

// Gives tweens a target that is not a transform. The lambdas that use it hold a raw pointer to it,
// valid only while the owning object lives.
class Gauge : public Component {
public:
    float value = 0.0f;
};

using TweenTest = TweenFixture;

TEST_F(TweenTest, MovesWithTheDefaultEaseAndLandsExactlyOnItsEnd) {
    Journal journal;
    // One second is eight frames. Neither the ease nor the kill is requested here: the curve is
    // the default, and the kill callback runs because a tween that completes is also removed.
    Tween tween = tweens.LocalMove(transform, {8, 0, 0}, 1.0f)
                      .OnComplete([&] { journal.push_back("complete"); })
                      .OnKill([&] { journal.push_back("kill"); });
    Frames(4);
    EXPECT_FLOAT_EQ(transform.LocalPosition().x, 6.0f);  // OutQuad at half time: 0.75
    EXPECT_TRUE(tween.IsPlaying());
    Frames(4);
    EXPECT_EQ(transform.LocalPosition(), glm::vec3(8, 0, 0));
    EXPECT_FALSE(tween.IsActive());
    EXPECT_EQ(journal, (Journal{"complete", "kill"}));
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweenTest, ReadsItsStartValueWhenTheDelayEnds) {
    // The delay covers two frames, and the start is read when it ends, here x = 2. Two frames
    // later the tween is halfway through its 0.5 seconds: 2 + (6 - 2) * 0.5 = 4. A start read at
    // creation would have been 0 and given 3.
    tweens.LocalMove(transform, {6, 0, 0}, 0.5f).SetEase(Ease::Linear).SetDelay(0.25f);
    Frames(1);
    transform.SetLocalPosition({2, 0, 0});  // moved by something else while the tween waits
    Frames(1);
    EXPECT_FLOAT_EQ(transform.LocalPosition().x, 2.0f);
    Frames(2);
    EXPECT_FLOAT_EQ(transform.LocalPosition().x, 4.0f);
}

TEST_F(TweenTest, DiesSilentlyWithItsTarget) {
    Gauge& gauge = object.AddComponent<Gauge>();
    Gauge* watched = &gauge;
    int callbacks = 0;
    Tween move = tweens.LocalMove(transform, {8, 0, 0}, 1.0f).OnComplete([watched, &callbacks] {
        watched->value = 1.0f;  // would write into freed memory if it ran after the destroy
        ++callbacks;
    });
    // A tween built from accessors shows the system only two functions, so SetTarget is what ties
    // its life to the gauge. Without it the getter and setter would still be called after the
    // gauge is gone.
    Tween value = tweens
                      .ToFloat([watched] { return watched->value; },
                               [watched](float v) { watched->value = v; }, 10.0f, 1.0f)
                      .SetTarget(gauge)
                      .OnKill([watched, &callbacks] {
                          watched->value = 2.0f;
                          ++callbacks;
                      });
    // The sequence gets no target of its own. It has to end because the scale tween inside it
    // loses its target, and its trailing callback must not run either.
    Sequence sequence = tweens.CreateSequence();
    sequence.Append(tweens.Scale(transform, 2.0f, 0.5f)).AppendCallback([watched, &callbacks] {
        watched->value = 3.0f;
        ++callbacks;
    });
    // After 0.25 seconds all three are still under way. The ten frames after the destroy last 1.25
    // seconds, more than any of them has left, so a survivor would reach its callback and be
    // counted.
    Frames(2);
    world.Destroy(object);
    Frames(10);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(value.IsActive());
    EXPECT_FALSE(sequence.IsActive());
    // Even the kill callback stays silent. Losing the target differs from an explicit Kill, since
    // callbacks often capture the object that has just gone.
    EXPECT_EQ(callbacks, 0);
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweenTest, KillByTargetReachesOnlyThatTargetsTweens) {
    Transform& other = world.CreateGameObject("Other").GetTransform();
    tweens.LocalMove(transform, {8, 0, 0}, 1.0f);
    tweens.Scale(transform, 2.0f, 1.0f);
    Tween elsewhere = tweens.LocalMove(other, {8, 0, 0}, 1.0f);
    Frames(2);
    // Kill returns how many tweens it ended: the move and the scale, but not the move on the other
    // transform.
    EXPECT_EQ(tweens.Kill(transform), 2);
    const glm::vec3 stopped = transform.LocalPosition();
    Frames(2);
    EXPECT_EQ(transform.LocalPosition(), stopped);
    EXPECT_TRUE(elsewhere.IsActive());
    EXPECT_GT(other.LocalPosition().x, 0.0f);
}

TEST_F(TweenTest, KillWithCompleteJumpsToTheEndFirst) {
    Journal journal;
    tweens.LocalMove(transform, {8, 0, 0}, 1.0f).OnComplete([&] { journal.push_back("complete"); });
    // An endless tween has no final value to jump to, so killing with completion simply ends it.
    // It still counts towards the 2 returned below.
    Tween endless = tweens.Scale(transform, 2.0f, 1.0f).SetLoops(-1, LoopType::Yoyo);
    Frames(1);
    EXPECT_EQ(tweens.Kill(transform, true), 2);
    EXPECT_EQ(transform.LocalPosition(), glm::vec3(8, 0, 0));
    EXPECT_EQ(journal, Journal{"complete"});
    EXPECT_FALSE(endless.IsActive());
}

TEST_F(TweenTest, CompleteRunsCallbacksOnceAndLeavesEndlessTweensAlone) {
    int completed = 0;
    Tween tween =
        tweens.LocalMove(transform, {8, 0, 0}, 1.0f).SetDelay(5.0f).SetLoops(3).OnComplete([&] {
            ++completed;
        });
    Tween endless = tweens.Scale(transform, 2.0f, 1.0f).SetLoops(-1);
    // Completing skips the five seconds of delay and all three loops, writes the end value and
    // reports completion once, not once per loop. The second call finds a finished tween and
    // changes nothing.
    tween.Complete();  // before it even started
    tween.Complete();
    // An endless tween cannot be completed, so the call leaves it running. Ending it takes a Kill.
    endless.Complete();
    EXPECT_EQ(transform.LocalPosition(), glm::vec3(8, 0, 0));
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_TRUE(endless.IsActive());
}

struct LoopCase {
    LoopType type;
    float at025, at050, at075, atEnd;
};

TEST_F(TweenTest, LoopsRestartOrYoyoAndCompleteAfterTheLastCycle) {
    const LoopCase cases[] = {
        {LoopType::Restart, 2.0f, 0.0f, 2.0f, 4.0f},
        {LoopType::Yoyo, 2.0f, 4.0f, 2.0f, 0.0f},
    };
    for (const LoopCase& c : cases) {
        SCOPED_TRACE(c.type == LoopType::Restart ? "restart" : "yoyo");
        // The restart case leaves x at 4. Without this reset the yoyo case would start from there
        // and tween from 4 to 4.
        transform.SetLocalPosition({0, 0, 0});
        int completed = 0;
        tweens.LocalMove(transform, {4, 0, 0}, 0.5f)
            .SetEase(Ease::Linear)
            .SetLoops(2, c.type)
            .OnComplete([&] { ++completed; });
        const float expected[] = {c.at025, c.at050, c.at075, c.atEnd};
        for (float x : expected) {
            Frames(2);
            EXPECT_FLOAT_EQ(transform.LocalPosition().x, x);
        }
        EXPECT_EQ(completed, 1);
        EXPECT_EQ(tweens.ActiveCount(), 0u);
    }
}

TEST_F(TweenTest, EndlessLoopsNeverComplete) {
    int completed = 0;
    Tween tween =
        tweens.Scale(transform, 1.05f, 0.25f).SetLoops(-1, LoopType::Yoyo).OnComplete([&] {
            ++completed;
        });
    // 100 frames are 12.5 seconds, or 50 cycles of 0.25 seconds, so a completion reported at a
    // cycle's end would show up in the count.
    Frames(100);
    EXPECT_TRUE(tween.IsPlaying());
    EXPECT_EQ(completed, 0);
}

TEST_F(TweenTest, SpeedBasedReadsTheDurationAsUnitsPerSecond) {
    Tween tween =
        tweens.LocalMove(transform, {6, 0, 0}, 2.0f).SetSpeedBased().SetEase(Ease::Linear);
    // The duration depends on the distance from the start value, so it is asked for only once the
    // tween has run a frame. Six units at 2 units per second take 3 seconds, which is 24 frames:
    // still active after 23, finished after the next.
    Frames(1);
    EXPECT_FLOAT_EQ(tween.Duration(), 3.0f);
    Frames(22);
    EXPECT_TRUE(tween.IsActive());
    Frames(1);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_EQ(transform.LocalPosition(), glm::vec3(6, 0, 0));
}

TEST_F(TweenTest, UnscaledTweensRunWhileTimeScaleIsZero) {
    Transform& other = world.CreateGameObject("Other").GetTransform();
    // Scaled time now stands still, while each tick still carries 0.125 seconds of unscaled time.
    // Four frames therefore finish the unscaled half-second tween and leave the other one alive at
    // its starting scale.
    world.GetTime().SetTimeScale(0.0f);
    Tween unscaled = tweens.Scale(transform, 2.0f, 0.5f).SetUnscaledTime();
    Tween scaled = tweens.Scale(other, 2.0f, 0.5f);
    Frames(4);
    EXPECT_FALSE(unscaled.IsActive());
    EXPECT_EQ(transform.LocalScale(), glm::vec3(2.0f));
    EXPECT_TRUE(scaled.IsActive());
    EXPECT_EQ(other.LocalScale(), glm::vec3(1.0f));
}

// Reads both movers in its LateUpdate, which runs before the late tween update.
class Probe : public Component {
public:
    Probe(Transform& earlyMover, Transform& lateMover) : _early(earlyMover), _late(lateMover) {}
    std::vector<float> early, late;

protected:
    // Takes one sample of each mover per frame, so the index in both vectors is the frame.
    void LateUpdate() override {
        early.push_back(_early.LocalPosition().x);
        late.push_back(_late.LocalPosition().x);
    }

private:
    Transform& _early;
    Transform& _late;
};

TEST_F(TweenTest, LateUpdateTweensMoveAfterEveryComponentsLateUpdate) {
    Transform& late = world.CreateGameObject("Late").GetTransform();
    Probe& probe = world.CreateGameObject("Probe").AddComponent<Probe>(transform, late);
    tweens.LocalMove(transform, {8, 0, 0}, 1.0f).SetEase(Ease::Linear);
    tweens.LocalMove(late, {8, 0, 0}, 1.0f)
        .SetEase(Ease::Linear)
        .SetUpdatePhase(TweenPhase::LateUpdate);
    Frames(2);
    // Both movers cover 1 unit per frame. The default phase has already moved its object when the
    // probe looks, giving 1 and 2. The late one is seen a frame behind, at 0 and 1, although it
    // too stands at 2 once the frame is over.
    EXPECT_EQ(probe.early, (std::vector<float>{1.0f, 2.0f}));
    EXPECT_EQ(probe.late, (std::vector<float>{0.0f, 1.0f}));
    EXPECT_FLOAT_EQ(late.LocalPosition().x, 2.0f);
}

TEST_F(TweenTest, JumpsArcAbovetheLineAndLandOnTheEnd) {
    Transform& twice = world.CreateGameObject("Twice").GetTransform();
    // The arguments after the end are the height, the number of hops and the duration. Each hop
    // rises for half its time and falls for the other half, on top of the linear path.
    tweens.LocalJump(transform, {4, 0, 0}, 2.0f, 1, 1.0f).SetEase(Ease::Linear);
    tweens.LocalJump(twice, {4, 0, 0}, 2.0f, 2, 1.0f).SetEase(Ease::Linear);
    // At 0.25 seconds the single hop is halfway up its 0.5 second rise, so OutQuad gives 0.75 * 2
    // = 1.5. With two hops the rise lasts only 0.25 seconds, so that one is already at the full
    // height of 2.
    Frames(2);
    ExpectNear(transform.LocalPosition(), {1.0f, 1.5f, 0.0f});  // rising with OutQuad
    ExpectNear(twice.LocalPosition(), {1.0f, 2.0f, 0.0f});      // top of the first hop
    Frames(2);
    ExpectNear(transform.LocalPosition(), {2.0f, 2.0f, 0.0f});  // top of the only hop
    ExpectNear(twice.LocalPosition(), {2.0f, 0.0f, 0.0f});      // touching down between hops
    Frames(4);
    EXPECT_EQ(transform.LocalPosition(), glm::vec3(4, 0, 0));
    EXPECT_EQ(twice.LocalPosition(), glm::vec3(4, 0, 0));
}

TEST_F(TweenTest, WorldJumpFollowsTheParentsSpace) {
    Transform& parent = world.CreateGameObject("Parent").GetTransform();
    parent.SetLocalPosition({10, 0, 0});
    transform.SetParent(&parent, false);  // starts at the parent's origin, world (10, 0, 0)
    // The end is given in world space, and (10, 0, 4) is (0, 0, 4) as seen from the parent.
    // Writing world values straight into the local position would leave x at 10 in the last check.
    tweens.Jump(transform, {10, 0, 4}, 1.0f, 1, 0.5f).SetEase(Ease::Linear);
    Frames(2);
    ExpectNear(transform.Position(), {10.0f, 1.0f, 2.0f});
    Frames(2);
    ExpectNear(transform.LocalPosition(), {0.0f, 0.0f, 4.0f});
}

TEST_F(TweenTest, PunchScaleSpringsOutAndSettlesAtRest) {
    // One swing: out to rest + punch in the first third of the time, back in the rest.
    tweens.PunchScale(transform, glm::vec3(0.5f), 0.375f, 1, 1.0f);
    // A third of 0.375 seconds is exactly one frame, so this frame lands on the peak, 1 + 0.5. Two
    // more frames end the punch, which must restore the scale exactly.
    Frames(1);
    ExpectNear(transform.LocalScale(), glm::vec3(1.5f));
    Frames(2);
    EXPECT_EQ(transform.LocalScale(), glm::vec3(1.0f));

    // With elasticity 0 the scale only swings above its rest value. With 1 it also swings below
    // it.
    for (float elasticity : {0.0f, 1.0f}) {
        tweens.PunchScale(transform, glm::vec3(0.5f), 1.0f, 10, elasticity);
        float smallest = 1.0f;
        for (int i = 0; i < 64; ++i) {
            // Finer steps than kFrame, which would sample this second only eight times and could
            // miss the dips. A 64th is exactly representable too, so 64 steps make exactly one
            // second.
            world.Tick(1.0f / 64.0f);
            smallest = std::min(smallest, transform.LocalScale().x);
        }
        // One comparison covers both cases: a dip must appear when elasticity is positive and must
        // not when it is zero. The margin of 0.001 keeps rounding from passing as a dip.
        EXPECT_EQ(smallest<0.999f, elasticity> 0.0f) << "elasticity " << elasticity;
        EXPECT_EQ(transform.LocalScale(), glm::vec3(1.0f));
    }
}

TEST_F(TweenTest, ShakeScaleStaysWithinItsStrengthAndEndsAtRest) {
    tweens.ShakeScale(transform, 0.5f, 0.02f, 10, 90.0f, true);
    for (int i = 0; i < 32; ++i) {
        world.Tick(1.0f / 64.0f);
        const glm::vec3 offset = transform.LocalScale() - glm::vec3(1.0f);
        // The limit holds for the length of the whole offset, not for each axis alone. The small
        // extra allows for rounding.
        EXPECT_LE(glm::length(offset), 0.02f + 1e-5f);
    }
    EXPECT_EQ(transform.LocalScale(), glm::vec3(1.0f));
}

// The dot product of two unit quaternions is the cosine of half the angle between them: for a 90
// degree turn it is 0.7071, acos gives 45 and doubling gives 90. The absolute value is needed
// because q and -q are the same rotation, and the cap at 1 because acos of anything larger is not
// a number.
float TurnDegrees(glm::quat a, glm::quat b) {
    return glm::degrees(2.0f * std::acos(std::min(std::abs(glm::dot(a, b)), 1.0f)));
}

TEST_F(TweenTest, EulerRotationsTurnTheShortWayUnlessToldToGoBeyond) {
    Transform& spinner = world.CreateGameObject("Spinner").GetTransform();
    transform.SetLocalEulerAngles({0, 0, -15});
    tweens.LocalRotate(transform, glm::vec3(0, 0, 15), 1.0f).SetEase(Ease::Linear);
    tweens.LocalRotate(spinner, glm::vec3(0, 0, 360), 1.0f, RotateMode::FastBeyond360)
        .SetEase(Ease::Linear);
    // From -15 to 15 the short way passes through 0 at half time, whereas the long way would be at
    // 180. The spinner keeps its 360 as a full turn and is at 180 here; taken the short way it
    // would not move at all.
    Frames(4);
    EXPECT_NEAR(TurnDegrees(transform.LocalRotation(), glm::quat(1, 0, 0, 0)), 0.0f, 0.01f);
    EXPECT_NEAR(TurnDegrees(spinner.LocalRotation(), glm::quat(1, 0, 0, 0)), 180.0f, 0.01f);
    Frames(4);
    EXPECT_NEAR(transform.LocalEulerAngles().z, 15.0f, 0.01f);
}

TEST_F(TweenTest, QuaternionRotationsLandOnTheirTarget) {
    const glm::quat end = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
    tweens.Rotate(transform, end, 0.5f).SetEase(Ease::Linear);
    Frames(2);
    // Halfway through the 90 degree turn about y, starting from no rotation.
    EXPECT_NEAR(TurnDegrees(transform.Rotation(), glm::quat(1, 0, 0, 0)), 45.0f, 0.01f);
    Frames(2);
    EXPECT_NEAR(TurnDegrees(transform.Rotation(), end), 0.0f, 0.01f);
}

TEST_F(TweenTest, IntegerTweensRoundHalvesToEvenAndEndExactly) {
    int value = 0;
    std::vector<int> written;
    tweens
        .ToInt([&] { return value; },
               [&](int v) {
                   value = v;
                   written.push_back(v);
               },
               5, 1.0f)
        .SetEase(Ease::Linear);
    // The fourth frame gives 2.5, which rounds to the even 2, where rounding halves up would give
    // 3. The setter runs once per frame, hence eight entries even when a number repeats.
    Frames(8);
    // 0.625, 1.25, 1.875, 2.5, 3.125, 3.75, 4.375, 5
    EXPECT_EQ(written, (std::vector<int>{1, 1, 2, 2, 3, 4, 4, 5}));

    // Above 2^24 = 16,777,216 a float cannot hold odd integers. The last write therefore has to
    // use the integer end itself, or this value would come out even.
    tweens.ToInt([&] { return value; }, [&](int v) { value = v; }, 20'000'001, 0.5f);
    Frames(4);
    EXPECT_EQ(value, 20'000'001);
}

TEST_F(TweenTest, ColourTweensFadeAllFourChannels) {
    glm::vec4 colour(1, 1, 1, 0);
    tweens
        .ToVector([&] { return colour; }, [&](glm::vec4 c) { colour = c; },
                  glm::vec4(0, 0.5f, 1, 1), 0.5f)
        .SetEase(Ease::Linear);
    // At half time alpha is 0.5 and green is 1 + (0.5 - 1) * 0.5 = 0.75.
    Frames(2);
    EXPECT_FLOAT_EQ(colour.w, 0.5f);
    EXPECT_FLOAT_EQ(colour.y, 0.75f);
    Frames(2);
    EXPECT_EQ(colour, glm::vec4(0, 0.5f, 1, 1));
}

TEST_F(TweenTest, RelativeEndsAreOffsetsFromTheStart) {
    transform.SetLocalPosition({2, 0, 0});
    // The end is start plus offset, 2 + 1 = 3. Read as an absolute position it would be 1.
    tweens.LocalMove(transform, {1, 0, 0}, 0.25f).SetRelative();
    Frames(2);
    EXPECT_EQ(transform.LocalPosition(), glm::vec3(3, 0, 0));
}

class Waiter : public Component {
public:
    Journal journal;
    // The parameters are taken by value because the coroutine keeps its own copies while
    // suspended. References to the temporaries passed in by the test would dangle by the time it
    // resumes.
    Routine WaitFor(Tween tween, std::string tag) {
        co_await tween.WaitForCompletion();
        journal.push_back(tag + "@" + std::to_string(GetWorld().GetTime().FrameCount()));
    }
};

TEST_F(TweenTest, RoutinesWaitForCompletionOrForTheKill) {
    Waiter& waiter = object.AddComponent<Waiter>();
    Tween finishing = tweens.Scale(transform, 2.0f, 0.25f);
    Tween killed = tweens.LocalMove(transform, {1, 0, 0}, 10.0f);
    waiter.StartRoutine(waiter.WaitFor(finishing, "finished"));
    waiter.StartRoutine(waiter.WaitFor(killed, "killed"));
    // An empty handle has nothing to wait for, so the routine carries on in the first frame and
    // does not hang.
    waiter.StartRoutine(waiter.WaitFor(Tween{}, "empty"));
    Frames(2);  // the scale completes in frame 2's tween update, before the routines run
    EXPECT_EQ(waiter.journal, (Journal{"empty@1", "finished@2"}));
    // The kill happens between two ticks, so the waiting routine only notices it in the next
    // frame, number 3.
    killed.Kill();
    Frames(1);
    EXPECT_EQ(waiter.journal, (Journal{"empty@1", "finished@2", "killed@3"}));
}

TEST_F(TweenTest, StaleHandlesReadAsGoneAfterTheirRecordIsReused) {
    Tween first = tweens.Scale(transform, 2.0f, 1.0f);
    first.Kill();
    // Lets the system finish with the killed tween, so that the next one can take over its record
    // while the old handle still refers to it.
    Frames(1);
    Tween second = tweens.Scale(transform, 3.0f, 1.0f);
    first.Kill();
    // Neither call may reach the second tween. Had the endless loop been applied to it, it would
    // still be active after the eight frames that make up its one second.
    first.SetLoops(-1);
    EXPECT_FALSE(first.IsActive());
    EXPECT_TRUE(second.IsActive());
    Frames(8);
    EXPECT_FALSE(second.IsActive());
}

TEST_F(TweenTest, CallbacksMayStartAndKillTweens) {
    Transform& other = world.CreateGameObject("Other").GetTransform();
    Tween victim = tweens.LocalMove(other, {5, 0, 0}, 10.0f);
    std::vector<Tween> started;
    // Declared before it is assigned so that the callback can capture it by reference. The
    // callback runs during the tick, when the handle has been filled in.
    Tween self;
    self = tweens.Scale(transform, 2.0f, 0.125f).OnComplete([&] {
        victim.Kill();
        self.Kill();  // already finishing: harmless
        // Starting this many tweens from inside the update puts pressure on whatever the system is
        // walking through at that moment. The count of 200 afterwards shows that none was lost and
        // that the victim and the finished tween are gone.
        for (int i = 0; i < 200; ++i) {
            started.push_back(tweens.LocalMove(transform, {1, 0, 0}, 0.25f));
        }
    });
    Frames(1);
    EXPECT_FALSE(victim.IsActive());
    EXPECT_EQ(tweens.ActiveCount(), 200u);
    Frames(2);
    EXPECT_EQ(transform.LocalPosition(), glm::vec3(1, 0, 0));
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweenTest, EmptyTweensAndMissingAccessorsDoNothing) {
    Tween empty;
    // Setters on an empty handle do nothing and still return something to chain on.
    empty.SetEase(Ease::Linear).SetLoops(3).Kill(true);
    EXPECT_FALSE(empty.IsActive());
    LogCapture log;
    // Without a getter there is no start value, so the call logs one error and returns an inactive
    // handle. The capture has to exist before the call to see that error.
    Tween broken = tweens.ToFloat(
        nullptr, [](float) {}, 1.0f, 1.0f);
    EXPECT_FALSE(broken.IsActive());
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
}

}  // namespace
}  // namespace engine
