// The back-button service's stack and locks, driven by the Escape key through the world's input.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "game/ui/AndroidBackButtonService.h"

namespace farmshop {
namespace {

class BackButtonTest : public ::testing::Test {
protected:
    // One press: down in one frame, up in the next.
    void PressBack() {
        // The release needs a frame of its own: without it the key would still be down at the next
        // call, and a second press could not be told from a held key.
        engine::Input& input = world.Module<engine::Input>();
        input.PressKey(engine::Key::Escape);
        world.Tick(kFrame);
        input.ReleaseKey(engine::Key::Escape);
        world.Tick(kFrame);
    }
    AndroidBackButtonService::Action Note(std::string name) {
        // The name is captured by value because the action runs long after this call has returned.
        return [this, name] { ran.push_back(name); };
    }

    static constexpr float kFrame = 1.0f / 60.0f;
    engine::World world;
    // Declared after world, since its initialiser creates the object there.
    AndroidBackButtonService& service =
        world.CreateGameObject("Back").AddComponent<AndroidBackButtonService>();
    std::vector<std::string> ran;
};

TEST_F(BackButtonTest, APressRunsOnlyTheTopActionAndRunsItAgainUntilItPopsItself) {
    service.AddAction(Note("first"));
    service.AddAction(Note("second"));
    PressBack();
    PressBack();
    EXPECT_EQ(ran, (std::vector<std::string>{"second", "second"}));

    ran.clear();
    // This action pops itself while it is running, so the service has to cope with its stack
    // changing during the call. The first press runs "once", and the second finds "second" on top
    // again.
    service.AddAction([this] {
        ran.push_back("once");
        service.PopAction();
    });
    PressBack();
    PressBack();
    EXPECT_EQ(ran, (std::vector<std::string>{"once", "second"}));
}

// Five frames with the key down must give one entry, so the action follows the press and not the
// key's state.
TEST_F(BackButtonTest, AHeldKeyRunsTheActionOnce) {
    service.AddAction(Note("back"));
    world.Module<engine::Input>().PressKey(engine::Key::Escape);
    for (int i = 0; i < 5; ++i) {
        world.Tick(kFrame);
    }
    EXPECT_EQ(ran.size(), 1u);
}

TEST_F(BackButtonTest, EveryLockNameMustBeReleasedBeforeTheButtonWorksAgain) {
    service.AddAction(Note("back"));
    service.AddLock("Tutorial");
    service.SetLocked(true);
    service.SetLocked(true);
    PressBack();
    service.SetLocked(false);  // one release undoes both SetLocked(true)
    PressBack();
    EXPECT_TRUE(ran.empty()) << "the other owner's lock still holds";
    service.RemoveLock("Absent");
    service.RemoveLock("Tutorial");
    PressBack();
    // Three presses leave a single entry: those made under a lock are dropped, not saved up for
    // later.
    EXPECT_EQ(ran, std::vector<std::string>{"back"});
}

TEST_F(BackButtonTest, SetActionReplacesTheStackAndAnEmptyActionEmptiesIt) {
    service.AddAction(Note("first"));
    service.AddAction(Note("second"));
    service.SetAction(Note("only"));
    PressBack();
    // One pop must leave nothing behind. Had SetAction only pushed onto the stack, the next press
    // would run "second".
    service.PopAction();
    PressBack();
    EXPECT_EQ(ran, std::vector<std::string>{"only"});

    service.AddAction(Note("again"));
    service.SetAction({});
    EXPECT_EQ(service.ActionCount(), 0u);
    service.PopActions(2);  // reported, harmless
    PressBack();
    EXPECT_EQ(ran, std::vector<std::string>{"only"});
}

}  // namespace
}  // namespace farmshop
