/*
 * Checks the accessibility settings against an in-memory store: UI scale, cue palette and reduced
 * motion. Each test configures the world's options module with the store, changes a setting and
 * then reads back the derived values, the stored ones or both. Stored values are read when
 * Configure runs, so a test that edits the store directly has to configure again to see the
 * effect.
 */
#include "game/session/AccessibilityOptions.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>

#include "engine/core/World.h"
#include "engine/storage/PreferenceStore.h"

namespace farmshop {
namespace {

class AccessibilityOptionsTest : public ::testing::Test {
protected:
    // The world hands back the same module each time, so calling this again reloads the settings
    // from the store. The options get a pointer to the store, not a copy, which lets tests read
    // back what was written.
    AccessibilityOptions& Configured() {
        AccessibilityOptions& options = world.Module<AccessibilityOptions>();
        options.Configure({.store = &store});
        return options;
    }

    engine::World world;
    engine::PreferenceStore store = engine::PreferenceStore::InMemory();
};

struct StoredScale {
    const char* name;
    std::function<void(engine::PreferenceStore&)> store;
    int expected;
};

TEST_F(AccessibilityOptionsTest, ReadsTheStoredUiScaleWithinItsRange) {
    // Numbers outside 80 to 150 are pulled to the nearer end, while a value of the wrong type
    // counts as absent and gives 100. A value between two steps, such as 95, is kept as it is.
    const StoredScale cases[] = {
        {"absent", [](engine::PreferenceStore&) {}, 100},
        {"a step", [](engine::PreferenceStore& s) { s.SetInt("UiScalePercent", 125); }, 125},
        {"between steps", [](engine::PreferenceStore& s) { s.SetInt("UiScalePercent", 95); }, 95},
        {"below the range", [](engine::PreferenceStore& s) { s.SetInt("UiScalePercent", 10); }, 80},
        {"negative", [](engine::PreferenceStore& s) { s.SetInt("UiScalePercent", -150); }, 80},
        {"above the range", [](engine::PreferenceStore& s) { s.SetInt("UiScalePercent", 900); },
         150},
        {"a text", [](engine::PreferenceStore& s) { s.SetString("UiScalePercent", "huge"); }, 100},
        {"a fraction", [](engine::PreferenceStore& s) { s.SetFloat("UiScalePercent", 1.25f); },
         100},
    };
    for (const StoredScale& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the previous case's value, without which "absent" would depend on the order of
        // the table.
        store.DeleteAll();
        c.store(store);
        EXPECT_EQ(Configured().UiScalePercent(), c.expected);
    }
}

TEST_F(AccessibilityOptionsTest, SettingTheUiScaleClampsAndStoresIt) {
    AccessibilityOptions& options = Configured();
    options.SetUiScalePercent(400);
    EXPECT_EQ(options.UiScalePercent(), 150);
    // The clamped 150 is stored, not the 400 that was asked for.
    EXPECT_EQ(store.GetInt("UiScalePercent"), 150);
    options.SetUiScalePercent(0);
    EXPECT_EQ(options.UiScalePercent(), 80);
    EXPECT_FLOAT_EQ(options.UiScale(), 0.8f);
}

struct Step {
    int from;
    int direction;
    int expected;
};

TEST_F(AccessibilityOptionsTest, StepsTheUiScaleThroughItsStepsAndStopsAtTheEnds) {
    // The steps are 80, 90, 100, 110, 125 and 150. From 95 a step goes to the next one in its
    // direction, 100 or 90, and at either end the value stays put.
    const Step cases[] = {
        {100, 1, 110}, {110, 1, 125}, {125, 1, 150}, {150, 1, 150},  // up to the top
        {100, -1, 90}, {90, -1, 80},  {80, -1, 80},                  // down to the bottom
        {95, 1, 100},  {95, -1, 90},                                 // off a step: to a neighbour
    };
    AccessibilityOptions& options = Configured();
    for (const Step& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + (c.direction > 0 ? " up" : " down"));
        options.SetUiScalePercent(c.from);
        options.StepUiScale(c.direction);
        EXPECT_EQ(options.UiScalePercent(), c.expected);
    }
}

TEST_F(AccessibilityOptionsTest, ThePaletteSwitchPicksTheCueColours) {
    CuePalettes palettes;
    // Only this entry is changed, so the switch of palette shows up in the Progress cue.
    palettes.colourBlindSafe.colours[static_cast<std::size_t>(Cue::Progress)] = {0, 0.45f, 0.7f, 1};
    AccessibilityOptions& options = world.Module<AccessibilityOptions>();
    options.Configure({.store = &store, .palettes = palettes});
    EXPECT_EQ(options.CueColour(Cue::Progress), palettes.standard.Colour(Cue::Progress));
    int changes = 0;
    const auto id = options.ChangedEvent.Subscribe([&changes] { ++changes; });
    options.SetColourBlindSafe(true);
    EXPECT_EQ(changes, 1);
    // The second argument replaces the colour's alpha, here 1 by 0.5, and leaves its red, green
    // and blue alone.
    EXPECT_EQ(options.CueColour(Cue::Progress, 0.5f), glm::vec4(0.0f, 0.45f, 0.7f, 0.5f));
    // The handler refers to a local counter, while the options live on in the fixture's world, so
    // it has to be removed before the test returns.
    options.ChangedEvent.Unsubscribe(id);
}

TEST_F(AccessibilityOptionsTest, ReducedMotionHalvesUiAnimationsAndDropsTheirOvershoot) {
    using engine::Ease;
    // Each pair holds an ease and its reduced form: back, bounce and elastic curves become the
    // quadratic curve of the same direction.
    const std::pair<Ease, Ease> eases[] = {
        {Ease::OutBack, Ease::OutQuad},   {Ease::InBack, Ease::InQuad},
        {Ease::OutBounce, Ease::OutQuad}, {Ease::InOutElastic, Ease::InOutQuad},
        {Ease::OutCubic, Ease::OutCubic},  // no overshoot: kept
    };
    AccessibilityOptions& options = Configured();
    EXPECT_FLOAT_EQ(options.MotionSeconds(0.3f), 0.3f);
    for (const auto& [full, reduced] : eases) {
        // With the setting off, every ease has to come back unchanged; the second loop repeats the
        // table with it on.
        EXPECT_EQ(options.MotionEase(full), full);
    }
    options.SetReducedMotion(true);
    EXPECT_FLOAT_EQ(options.MotionSeconds(0.3f), 0.15f);
    for (const auto& [full, reduced] : eases) {
        EXPECT_EQ(options.MotionEase(full), reduced);
    }
    EXPECT_EQ(store.GetInt("ReducedMotion"), 1);
}

}  // namespace
}  // namespace farmshop
