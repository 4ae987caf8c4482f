/*
 * Tests the scene loader's handling of one request at a time, then the singleton base that scene
 * controllers share. Both keep static state that outlives a world, so the loader's fixture resets
 * it around each test and the singleton tests work with worlds of their own.
 */
#include "game/session/SceneLoader.h"

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "game/session/SceneSingleton.h"

namespace farmshop {
namespace {

class ToGame : public SceneRequest {
public:
    std::string ScenePath() const override { return "2_GameScene"; }
};

class SceneLoaderTest : public testing::Test {
protected:
    // Resets before as well as after, so a request left over from elsewhere can't make this test's
    // first one be ignored.
    SceneLoaderTest() {
        SceneLoader::Reset();
        // Only the loading scene is registered, and its builder just counts, so loads tells how
        // many requests were accepted.
        world.RegisterScene(
            {"1_LoadingScene", [this](engine::World&, engine::Scene&) { ++loads; }});
    }
    ~SceneLoaderTest() override { SceneLoader::Reset(); }
    engine::World world;
    int loads = 0;
};

TEST_F(SceneLoaderTest, StartsIdleWithoutARequest) {
    EXPECT_EQ(SceneLoader::CurrentSceneRequest(), nullptr);
    EXPECT_FALSE(SceneLoader::IsTransitioning());
}

TEST_F(SceneLoaderTest, IgnoresASecondRequestUntilTheFirstFinishes) {
    auto first = std::make_shared<ToGame>();
    SceneLoader::RequestSceneChange(world, first);
    EXPECT_TRUE(SceneLoader::IsTransitioning());
    // Passing true as the third argument doesn't help while the first request is running: it stays
    // current and loads stays at 1.
    SceneLoader::RequestSceneChange(world, std::make_shared<ToGame>(), true);
    EXPECT_EQ(SceneLoader::CurrentSceneRequest(), first);
    EXPECT_EQ(loads, 1);

    // Finishing the request is what frees the loader to accept the next.
    first->Finish();
    auto second = std::make_shared<ToGame>();
    SceneLoader::RequestSceneChange(world, second);
    EXPECT_EQ(SceneLoader::CurrentSceneRequest(), second);
    EXPECT_EQ(loads, 2);
}

class Controller : public SceneSingleton<Controller> {};

TEST(SceneSingleton, DuplicateDestroysItsOwnObjectAndInstanceKeepsTheFirst) {
    engine::World world;
    engine::GameObject& first = world.CreateGameObject("First");
    Controller& original = first.AddComponent<Controller>();
    // Held as a Ref because the object is about to be destroyed; the handle then tests false where
    // a plain reference would dangle.
    engine::Ref<engine::GameObject> second = world.CreateGameObject("Second");
    second->AddComponent<Controller>();
    world.Tick(0.1f);
    EXPECT_FALSE(second);
    EXPECT_EQ(&Controller::Instance(), &original);
    world.Destroy(first);
    // After this tick the destroyed original no longer counts as the available instance.
    world.Tick(0.1f);
    EXPECT_FALSE(Controller::IsAvailable());
}

TEST(SceneSingleton, InstanceFindsTheObjectWhenNoneRegistered) {
    engine::World world;
    engine::GameObject& object = world.CreateGameObject("Inactive");
    object.SetActive(false);
    Controller& controller = object.AddComponent<Controller>();  // not awakened while inactive
    EXPECT_FALSE(Controller::IsAvailable());
    object.SetActive(true);
    // Instance has to return this controller once its object is active, the same one that wasn't
    // available before.
    EXPECT_EQ(&Controller::Instance(), &controller);
}

}  // namespace
}  // namespace farmshop
