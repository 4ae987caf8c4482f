/*
 * Builds sequences of tweens, pauses and callbacks, steps them frame by frame, and checks where
 * the transform stands and what the journal holds. A journal note is a tag with the frame it ran
 * in, so one comparison pins both order and timing. The expected values take a frame as 0.125 s, a
 * binary fraction that adds up without rounding. Items go in before the sequence's first frame;
 * from then on the sequence drives the tweens it was given.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "tests/engine/motion/TweenFixture.h"

namespace engine {
namespace {

using Journal = std::vector<std::string>;

class SequenceTest : public TweenFixture {
protected:
    // The frame count is read when the callback runs, not when it is made. The callback keeps its
    // own copy of the tag but points to the fixture.
    std::function<void()> Note(std::string tag) {
        return [this, tag] {
            journal.push_back(tag + "@" + std::to_string(world.GetTime().FrameCount()));
        };
    }
    Journal journal;
};

TEST_F(SequenceTest, PlaysItemsOnTheTimelineTheyWereGiven) {
    Sequence sequence = tweens.CreateSequence();
    float dummy = 0.0f;
    // The times at the right include the PrependInterval at the end, which shifts all earlier
    // items by 0.125. So the first move, appended at 0, runs from 0.125, and the tween inserted at
    // 0.125 runs from 0.25.
    sequence
        .Append(tweens.LocalMove(transform, {4, 0, 0}, 0.25f).SetEase(Ease::Linear))  // 0.125-0.375
        .Join(tweens.Scale(transform, 2.0f, 0.125f).OnComplete(Note("scaled")))       // 0.125-0.25
        .AppendCallback(Note("moved"))                                                // 0.375
        .AppendInterval(0.25f)                                                        // to 0.625
        .Append(tweens.LocalMove(transform, {4, 4, 0}, 0.25f).SetEase(Ease::Linear))  // 0.625-0.875
        .Insert(0.125f,
                tweens.ToFloat([&] { return dummy; }, [&](float v) { dummy = v; }, 1.0f, 0.125f)
                    .OnComplete(Note("inserted")))  // 0.25-0.375
        .PrependInterval(0.125f);
    sequence.OnComplete(Note("done"));
    Frames(1);
    EXPECT_EQ(transform.LocalPosition(), glm::vec3(0, 0, 0));
    // Frame 2 is at 0.25 s, half way through the first move, so x is 2.
    Frames(1);
    EXPECT_EQ(transform.LocalPosition(), glm::vec3(2, 0, 0));
    Frames(4);
    // The second move starts where the first ended, not where the transform was at creation.
    EXPECT_EQ(transform.LocalPosition(), glm::vec3(4, 2, 0));
    Frames(1);
    EXPECT_EQ(transform.LocalPosition(), glm::vec3(4, 4, 0));
    // At 0.375 s the inserted tween's end and the callback fall due together, and the tween's note
    // comes first. The sequence itself ends at 0.875 s, which is frame 7.
    EXPECT_EQ(journal, (Journal{"scaled@2", "inserted@3", "moved@3", "done@7"}));
    EXPECT_FALSE(sequence.IsActive());
}

TEST_F(SequenceTest, CallbacksAtTheStartRunInTheFirstFrame) {
    Sequence sequence = tweens.CreateSequence();
    sequence.AppendCallback(Note("first"))
        .Append(tweens.Scale(transform, 2.0f, 0.25f))
        .AppendCallback(Note("last"));
    Frames(1);
    EXPECT_EQ(journal, Journal{"first@1"});
    Frames(1);
    EXPECT_EQ(journal, (Journal{"first@1", "last@2"}));
}

// A lap is two moves of 0.25 s, so 4 frames. A lap's end is also the next one's start, which is
// why frame 4 already shows the rewound position while "lap" is noted. After the third lap nothing
// rewinds, and the transform stays at (4, 4, 0).
TEST_F(SequenceTest, LoopsRewindTheirTweensAndRunCallbacksAgain) {
    Sequence sequence = tweens.CreateSequence();
    sequence.Append(tweens.LocalMove(transform, {4, 0, 0}, 0.25f).SetEase(Ease::Linear))
        .Append(tweens.LocalMove(transform, {4, 4, 0}, 0.25f).SetEase(Ease::Linear))
        .AppendCallback(Note("lap"))
        .SetLoops(3);
    Frames(4);
    EXPECT_EQ(transform.LocalPosition(), glm::vec3(0, 0, 0));  // back at the start of lap 2
    Frames(1);
    EXPECT_EQ(transform.LocalPosition(), glm::vec3(2, 0, 0));
    Frames(7);
    EXPECT_EQ(transform.LocalPosition(), glm::vec3(4, 4, 0));
    EXPECT_EQ(journal, (Journal{"lap@4", "lap@8", "lap@12"}));
    EXPECT_FALSE(sequence.IsActive());
}

TEST_F(SequenceTest, EndlessSequencesKeepLooping) {
    Sequence sequence = tweens.CreateSequence();
    sequence.Append(tweens.Scale(transform, 1.2f, 0.25f))
        .AppendInterval(0.25f)
        .AppendCallback(Note("idle"));
    sequence.SetLoops(-1);
    Frames(40);
    EXPECT_TRUE(sequence.IsPlaying());
    // 40 frames are 5 s, and a lap of 0.25 + 0.25 s fits in ten times.
    EXPECT_EQ(journal.size(), 10u);
}

// The inner sequence starts at 0.125 s and lasts 0.25 s, so both callbacks fall due at 0.375 s, in
// frame 3, the inner one first.
TEST_F(SequenceTest, NestedSequencesPlayInsideTheirParent) {
    Sequence inner = tweens.CreateSequence();
    inner.Append(tweens.LocalMove(transform, {2, 0, 0}, 0.25f)).AppendCallback(Note("inner"));
    Sequence outer = tweens.CreateSequence();
    outer.AppendInterval(0.125f).Append(inner).AppendCallback(Note("outer"));
    Frames(3);
    EXPECT_EQ(transform.LocalPosition(), glm::vec3(2, 0, 0));
    EXPECT_EQ(journal, (Journal{"inner@3", "outer@3"}));
    EXPECT_FALSE(inner.IsActive());
}

TEST_F(SequenceTest, CompletingRunsEveryRemainingItem) {
    Sequence sequence = tweens.CreateSequence();
    sequence.AppendCallback(Note("a"))
        .Append(tweens.LocalMove(transform, {3, 0, 0}, 1.0f))
        .AppendCallback(Note("b"))
        .Append(tweens.Scale(transform, 2.0f, 1.0f).OnComplete(Note("scaled")));
    sequence.OnComplete(Note("done"));
    Frames(1);
    // Everything left runs inside this call, in timeline order and without a tick, so all the
    // notes carry frame 1. The callback "a" has already run and is not repeated.
    sequence.Complete();
    EXPECT_EQ(transform.LocalPosition(), glm::vec3(3, 0, 0));
    EXPECT_EQ(transform.LocalScale(), glm::vec3(2.0f));
    EXPECT_EQ(journal, (Journal{"a@1", "b@1", "scaled@1", "done@1"}));
}

TEST_F(SequenceTest, KillByTargetReachesASequenceBoundToIt) {
    Sequence sequence = tweens.CreateSequence();
    sequence.Append(tweens.Scale(transform, 2.0f, 0.5f)).AppendCallback(Note("end"));
    sequence.SetTarget(object);
    Frames(1);
    EXPECT_EQ(tweens.Kill(transform), 0);  // the nested scale is the sequence's business
    // Kill returns how many it stopped: the sequence counts as one, and its nested scale and
    // pending callback go with it.
    EXPECT_EQ(tweens.Kill(object), 1);
    Frames(4);
    EXPECT_TRUE(journal.empty());
}

TEST_F(SequenceTest, RefusesItemsOnceStartedAndNestedTweensAlone) {
    Sequence sequence = tweens.CreateSequence();
    Tween nested = tweens.Scale(transform, 2.0f, 1.0f);
    sequence.Append(nested);
    Tween playing = tweens.LocalMove(transform, {1, 0, 0}, 1.0f);
    Frames(1);
    // Capturing starts after the first frame, so only the messages of the refused calls below are
    // counted.
    LogCapture log;
    sequence.AppendCallback(Note("late"));
    Sequence other = tweens.CreateSequence();
    other.Append(playing).Append(nested).Append(Tween{});
    nested.Kill();
    EXPECT_EQ(log.Count(LogLevel::Error), 3u);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
    EXPECT_TRUE(nested.IsActive());
    // With the first frame this makes 8, or 1 s: the nested scale ends by running its full length,
    // not through the Kill above.
    Frames(7);
    EXPECT_TRUE(journal.empty());
    EXPECT_FALSE(nested.IsActive());
}

}  // namespace
}  // namespace engine
