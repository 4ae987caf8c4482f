/*
 * Lays out touches, keys, text and held axes on a script, at frame numbers or seconds, and
 * compares what Input reports as the world ticks. The script is a source of the same Input that
 * the tests read, so its events show up under the usual one-change-per-frame rule. Each script is
 * complete before the first tick.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInputSource.h"

namespace engine {
namespace {

struct Seen {
    std::int64_t frame;
    TouchPhase phase;
    glm::vec2 position;
    bool operator==(const Seen&) const = default;
};

class ScriptedInputSourceTest : public testing::Test {
protected:
    // Runs `frames` frames of 0.1 s and notes the first touch of every frame.
    std::vector<Seen> Run(int frames) {
        std::vector<Seen> seen;
        for (int i = 0; i < frames; ++i) {
            world.Tick(0.1f);
            if (input.TouchCount() > 0) {
                const Touch& touch = input.GetTouch(0);
                // Frames without a touch add no record, so the stored frame number is what reveals
                // a late or missing one.
                seen.push_back({world.GetTime().FrameCount(), touch.phase, touch.position});
            }
        }
        return seen;
    }

    // These three depend on each other from top to bottom: the input comes from the world and the
    // script is added to the input.
    World world;
    Input& input = world.Module<Input>();
    ScriptedInputSource& script = input.AddSource<ScriptedInputSource>();
};

// The way of 400 is spread over the 4 frames from 2 to 6, so y grows by 100 a frame. The last step
// and the lift share frame 6, which shows as Ended at the drag's goal, (100, 500).
TEST_F(ScriptedInputSourceTest, DragMovesTheFingerInAStraightLineByFrame) {
    script.TouchDown(InputMoment::Frame(2), 0, {100, 100})
        .TouchDrag(InputMoment::Frame(2), InputMoment::Frame(6), 0, {100, 500})
        .TouchUp(InputMoment::Frame(6), 0);
    const std::vector<Seen> expected = {
        {2, TouchPhase::Began, {100, 100}}, {3, TouchPhase::Moved, {100, 200}},
        {4, TouchPhase::Moved, {100, 300}}, {5, TouchPhase::Moved, {100, 400}},
        {6, TouchPhase::Ended, {100, 500}},
    };
    EXPECT_EQ(Run(8), expected);
    EXPECT_TRUE(script.Finished());
}

TEST_F(ScriptedInputSourceTest, TapLastsTwoFrames) {
    // At 0.1 s a tick, 0.3 s falls in frame 3; the lift follows one frame later.
    script.Tap(InputMoment::Seconds(0.3), 5, {40, 60});
    const std::vector<Seen> expected = {{3, TouchPhase::Began, {40, 60}},
                                        {4, TouchPhase::Ended, {40, 60}}};
    EXPECT_EQ(Run(6), expected);
}

TEST_F(ScriptedInputSourceTest, HoldsAxisAndPressesKeysOnTime) {
    script.HoldAxis(InputMoment::Frame(2), InputMoment::Frame(4), "Horizontal", -1.0f)
        .PressKey(InputMoment::Frame(3), Key::Escape)
        .TypeText(InputMoment::Frame(3), "ok");
    std::vector<float> axis;
    std::vector<bool> escape;
    std::vector<std::string> text;
    for (int i = 0; i < 5; ++i) {
        world.Tick(0.1f);
        axis.push_back(input.GetAxisRaw("Horizontal"));
        escape.push_back(input.GetKeyDown(Key::Escape));
        text.push_back(input.InputString());
    }
    // The hold covers frames 2 and 3 but not its end, frame 4.
    EXPECT_EQ(axis, (std::vector<float>{0, -1, -1, 0, 0}));
    EXPECT_EQ(escape, (std::vector<bool>{false, false, true, false, false}));
    EXPECT_EQ(text, (std::vector<std::string>{"", "", "ok", "", ""}));
    // PressKey on the script is a whole tap, so the key is not left held.
    EXPECT_FALSE(input.GetKey(Key::Escape));
}

TEST_F(ScriptedInputSourceTest, RefusesDragMixingFramesAndSeconds) {
    LogCapture log;
    script.TouchDrag(InputMoment::Frame(1), InputMoment::Seconds(1.0), 0, {0, 0});
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    // The refused drag leaves nothing in the script, which therefore counts as finished without a
    // tick.
    EXPECT_TRUE(script.Finished());
}

}  // namespace
}  // namespace engine
