/*
 * Checks the performance overlay in two layers. The frame history is fed made-up timings and its
 * averages are compared with sums done by hand. The initializer is then driven in a bare world, by
 * direct calls and by key presses, with the debug panels showing whether the overlay is drawn and
 * a search by type showing how many exist.
 */
#include <gtest/gtest.h>

#include "debug/PerformanceOverlay.h"
#include "debug/PerformanceOverlayInitializer.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/debugui/DebugPanels.h"
#include "engine/input/Input.h"

namespace farmshop {
namespace {

engine::FrameFigures Frame(double frame, double tick, double render) {
    return {.frameMilliseconds = frame, .tickMilliseconds = tick, .renderMilliseconds = render};
}

TEST(FrameHistory, AveragesTheLastFramesAndTheUpdatesShareOfThem) {
    FrameHistory history;
    // With no frames both figures are zero, not the result of dividing by zero.
    EXPECT_EQ(history.MeanFrameMilliseconds(), 0.0);
    EXPECT_EQ(history.SimulationShare(), 0.0);

    history.Add(Frame(10.0, 6.0, 2.0));
    history.Add(Frame(20.0, 9.0, 1.0));
    history.Add(Frame(30.0, 1.0, 3.0));  // drawing longer than the Tick reads as no update
    EXPECT_DOUBLE_EQ(history.MeanFrameMilliseconds(), 20.0);
    // Each frame's update time is its tick less its render: 4 + 8 + 0 = 12 ms out of 60. The third
    // frame adds nothing above the line but still adds its 30 ms below it.
    EXPECT_DOUBLE_EQ(history.SimulationShare(), 12.0 / 60.0);
    EXPECT_EQ(history.Oldest(), 0u);
}

TEST(FrameHistory, ForgetsFramesPastTheRing) {
    FrameHistory history;
    for (int i = 0; i < 10; ++i) {
        // Ten slow frames that a full ring of later ones must push out; a single one left over
        // would lift the mean above 10 and the share above a half.
        history.Add(Frame(100.0, 100.0, 0.0));
    }
    for (std::size_t i = 0; i < FrameHistory::kFrames; ++i) {
        history.Add(Frame(10.0, 5.0, 0.0));
    }
    EXPECT_EQ(history.Count(), FrameHistory::kFrames);
    EXPECT_DOUBLE_EQ(history.MeanFrameMilliseconds(), 10.0);
    EXPECT_DOUBLE_EQ(history.SimulationShare(), 0.5);
    // Ten additions past a full ring have overwritten slots 0 to 9, so the oldest frame now sits
    // in slot 10.
    EXPECT_EQ(history.Oldest(), 10u);
}

class PerformanceOverlayInitializerTest : public ::testing::Test {
protected:
    bool Drawn() const {
        const auto* panels = world.FindModule<engine::DebugPanels>();
        return panels != nullptr && !panels->Empty();
    }
    std::size_t Overlays() const {
        return world.FindObjectsByType<PerformanceOverlay>(true).size();
    }

    engine::World world;
    // Initialised from the world, so it must stay declared after it.
    PerformanceOverlayInitializer& initializer =
        world.CreateGameObject("PerformanceOverlayInitializer")
            .AddComponent<PerformanceOverlayInitializer>();
};

TEST_F(PerformanceOverlayInitializerTest, MakesTheOverlayOnceThenHidesAndShowsIt) {
    EXPECT_EQ(Overlays(), 0u);
    initializer.ToggleOverlay();
    EXPECT_EQ(Overlays(), 1u);
    EXPECT_TRUE(Drawn());
    initializer.ToggleOverlay();
    EXPECT_FALSE(Drawn());
    initializer.ToggleOverlay();
    EXPECT_TRUE(Drawn());
    // The third toggle brought back the overlay made by the first instead of adding another.
    EXPECT_EQ(Overlays(), 1u);
}

TEST_F(PerformanceOverlayInitializerTest, TogglesOnF3) {
    engine::Input& input = world.Module<engine::Input>();
    input.PressKey(engine::Key::F3);
    world.Tick(0.02f);
    EXPECT_TRUE(Drawn());
    input.ReleaseKey(engine::Key::F3);
    // The release gets a frame of its own, so the next press counts as a new one.
    world.Tick(0.02f);
    EXPECT_TRUE(Drawn()) << "held or released, the key toggles once a press";
    input.PressKey(engine::Key::F3);
    world.Tick(0.02f);
    EXPECT_FALSE(Drawn());
}

TEST_F(PerformanceOverlayInitializerTest, KeepsTheOverlayAcrossSceneLoads) {
    // The next scene builds nothing, so an overlay found after the load can only be the one made
    // before it.
    world.RegisterScene({.name = "Next", .build = [](engine::World&, engine::Scene&) {}});
    initializer.ToggleOverlay();
    world.LoadScene("Next");
    world.Tick(0.02f);
    EXPECT_EQ(Overlays(), 1u);
    EXPECT_TRUE(Drawn());
}

}  // namespace
}  // namespace farmshop
