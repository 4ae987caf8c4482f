// The bot's hands: taps that reach a button the way a finger does, and walks across the farm as
// the game boots it.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/AutoplaySteering.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputSource.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "tests/app/BootedFarm.h"
#include "tests/engine/ui/UiFixture.h"

namespace farmshop {
namespace {

class AutoplaySteeringTap : public engine::UiFixture {
protected:
    engine::Input& input = world.Module<engine::Input>();
    engine::EventSystem& events = world.Module<engine::EventSystem>();
};

TEST_F(AutoplaySteeringTap, ClicksTheButtonOnceWhenTheFingerLiftsInTheNextFrame) {
    engine::RectTransform& canvas = MakeCanvas("Canvas");
    engine::RectTransform& panel = MakeImage(canvas, "Panel", {300, 1200, 400, 300});
    engine::RectTransform& rect = MakeImage(panel, "Button", {100, 100, 200, 100});
    auto& button = rect.GetGameObject().AddComponent<engine::Button>();
    int clicks = 0;
    button.ClickEvent.Subscribe([&clicks] { ++clicks; });

    AutoplaySteering(world).Tap(input, button);
    world.Tick(1.0f / 60.0f);
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).fingerId, AutoplaySteering::kTapFinger);
    EXPECT_EQ(input.GetTouch(0).phase, engine::TouchPhase::Began);
    EXPECT_EQ(input.GetTouch(0).position, glm::vec2(500, 1350));
    EXPECT_EQ(clicks, 0);
    world.Tick(1.0f / 60.0f);
    EXPECT_EQ(clicks, 1);
    world.Tick(1.0f / 60.0f);
    EXPECT_EQ(input.TouchCount(), 0);
    EXPECT_EQ(clicks, 1);
}

float FlatDistance(glm::vec3 a, glm::vec3 b) {
    return glm::length(glm::vec2(a.x - b.x, a.z - b.z));
}

// Walks the player to one place, the way the bot's Feed does.
class Walker : public engine::InputSource {
public:
    Walker(engine::World& world, const Player& player, glm::vec3 target)
        : _steering(world), _player(player), _target(target) {}
    void Feed(engine::Input& input, const engine::Time& time) override {
        _steering.Walk(input, _player.GetTransform().Position(), _target, time.GameTime());
    }

private:
    AutoplaySteering _steering;
    const Player& _player;
    glm::vec3 _target;
};

class AutoplaySteeringInFarm : public BootedFarm {
protected:
    // Frames until the player stands within reach of the target, or -1 after `seconds`.
    int WalkTo(glm::vec3 target, int seconds) {
        engine::Input& input = world.Module<engine::Input>();
        auto& walker = input.AddSource<Walker>(world, GetPlayer(), target);
        int frames = -1;
        for (int frame = 1; frame <= seconds * 60 && frames < 0; ++frame) {
            Frames(1);
            if (FlatDistance(GetPlayer().GetTransform().Position(), target) < 0.35f) {
                frames = frame;
            }
        }
        Frames(3);  // the steering lifts its finger, and the controls see it lift
        input.RemoveSource(walker);
        return frames;
    }
};

// Through the game's camera, joystick and controls: a stick solved wrongly for the camera, or a
// move fed with the press, never gets there.
TEST_F(AutoplaySteeringInFarm, WalksThePlayerAcrossTheFarmAndLetsGoThere) {
    const glm::vec3 west{-22.5f, 0.0f, -0.1f};
    const glm::vec3 east{17.5f, 0.0f, -0.1f};
    EXPECT_GT(WalkTo(west, 15), 0) << "never reached the western depot";
    EXPECT_GT(WalkTo(east, 20), 0) << "never reached the eastern depot";

    const engine::Input& input = world.Module<engine::Input>();
    EXPECT_TRUE(std::ranges::none_of(input.Touches(), [](const engine::Touch& touch) {
        return touch.fingerId == AutoplaySteering::kStickFinger;
    }));
    const glm::vec3 standing = GetPlayer().GetTransform().Position();
    Frames(30);
    EXPECT_LT(FlatDistance(GetPlayer().GetTransform().Position(), standing), 0.01f);
}

}  // namespace
}  // namespace farmshop
