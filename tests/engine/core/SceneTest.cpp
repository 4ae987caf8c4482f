/*
 * Registers two small scenes and loads them at once, additively and through LoadSceneAsync, then
 * checks which objects exist, which scene is active and when the building took place. Outside a
 * frame LoadScene has finished when it returns, so its results are read directly, while an
 * asynchronous load needs calls to Tick to advance. The Camera tests use worlds of their own to
 * check projection in both directions and the choice of the main camera.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Camera.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {
namespace {

class Marker : public Component {
public:
    int awakeCount = 0;
    int seenMarkersAtAwake = 0;

protected:
    void Awake() override {
        ++awakeCount;
        // The count includes this marker, so a lone marker sees 1.
        seenMarkersAtAwake = static_cast<int>(GetWorld().FindObjectsByType<Marker>().size());
    }
};

class SceneTest : public testing::Test {
protected:
    SceneTest() {
        // Registration order sets the build index: "Loading" is 0 and "Game" is 1. The tests rely
        // on both numbers.
        world.RegisterScene({"Loading", [](World& w, Scene&) {
                                 w.CreateGameObject("Loader").AddComponent<Marker>();
                             }});
        world.RegisterScene({"Game", [](World& w, Scene&) {
                                 GameObject& a = w.CreateGameObject("A");
                                 a.SetTag("Player");
                                 a.AddComponent<Marker>();
                                 // B is a child of A, so deactivating A hides both markers from
                                 // searches.
                                 w.CreateGameObject("B", &a.GetTransform()).AddComponent<Marker>();
                             }});
    }
    World world;
};

TEST_F(SceneTest, SceneObjectsAwakenAfterTheWholeSceneIsBuilt) {
    world.LoadScene("Game");
    auto markers = world.FindObjectsByType<Marker>();
    ASSERT_EQ(markers.size(), 2u);
    // Had each component awakened as it was added, the first marker would have counted only itself
    // and seen 1.
    EXPECT_EQ(markers[0]->seenMarkersAtAwake, 2);
    EXPECT_EQ(world.ActiveScene()->BuildIndex(), 1);
}

TEST_F(SceneTest, SingleLoadReplacesScenesButKeepsPersistentObjects) {
    world.LoadScene(0);
    GameObject& kept = world.CreateGameObject("Kept");
    world.DontDestroyOnLoad(kept);
    // A Ref tests false once its object is destroyed, so it can be checked after the load, where a
    // plain reference would dangle.
    Ref<GameObject> loader = world.Find("Loader");
    world.LoadScene("Game");
    EXPECT_FALSE(loader);
    EXPECT_EQ(world.Find("Kept"), &kept);
    EXPECT_EQ(world.FindWithTag("Player")->Name(), "A");
}

TEST_F(SceneTest, AdditiveLoadKeepsTheActiveScene) {
    world.LoadScene("Loading");
    world.LoadScene("Game", LoadSceneMode::Additive);
    EXPECT_EQ(world.LoadedScenes().size(), 2u);
    EXPECT_EQ(world.ActiveScene()->Name(), "Loading");
    EXPECT_NE(world.Find("Loader"), nullptr);
}

TEST_F(SceneTest, LoadInsideAFrameWaitsForTheEndOfTheFrame) {
    auto operation = world.LoadSceneAsync("Game");
    ASSERT_TRUE(operation);
    EXPECT_FALSE(operation->IsDone());
    world.Tick(0.1f);
    EXPECT_TRUE(operation->IsDone());
    EXPECT_EQ(operation->LoadedScene()->Name(), "Game");
}

TEST_F(SceneTest, AnAsynchronousLoadPreparesOneStepAFrameThenBuilds) {
    std::vector<int> prepared;
    SceneDefinition staged{"Staged", [&](World&, Scene&) { prepared.push_back(0); }};
    // The steps log 1 and 2 and the build function logs 0, so the expected order 1, 2, 0 shows
    // that building comes last.
    staged.prepare = {[&](World&) { prepared.push_back(1); },
                      [&](World&) { prepared.push_back(2); }};
    world.RegisterScene(std::move(staged));

    auto operation = world.LoadSceneAsync("Staged");
    // Two preparation steps and the build make three equal parts, and each tick completes one of
    // them.
    const std::vector<float> expected{1.0f / 3.0f, 2.0f / 3.0f, 1.0f};
    for (const float progress : expected) {
        world.Tick(0.1f);
        EXPECT_FLOAT_EQ(operation->Progress(), progress);
    }
    EXPECT_EQ(prepared, (std::vector<int>{1, 2, 0}));
    EXPECT_TRUE(operation->IsDone());

    prepared.clear();
    world.LoadScene("Staged");  // outside a frame: everything at once
    EXPECT_EQ(prepared, (std::vector<int>{1, 2, 0}));
}

TEST_F(SceneTest, UnknownSceneIsReportedNotLoaded) {
    // The capture has to exist before the load, or the error would be logged unseen.
    LogCapture capture;
    world.LoadScene("Missing");
    EXPECT_EQ(capture.Count(LogLevel::Error), 1u);
    EXPECT_EQ(world.LoadedScenes().size(), 0u);
}

TEST_F(SceneTest, FindsSkipInactiveObjectsUnlessAsked) {
    world.LoadScene("Game");
    world.Find("A")->SetActive(false);
    EXPECT_EQ(world.FindFirstObjectByType<Marker>(), nullptr);
    // Passing true includes inactive objects in the search.
    EXPECT_NE(world.FindFirstObjectByType<Marker>(true), nullptr);
    EXPECT_EQ(world.FindGameObjectsWithTag("Player").size(), 0u);
}

TEST(Camera, ProjectsWorldPointsToViewportAndBack) {
    World world;
    GameObject& object = world.CreateGameObject("Camera");
    object.SetTag("MainCamera");
    auto& camera = object.AddComponent<Camera>();
    object.GetTransform().SetPosition({0, 10, -10});
    object.GetTransform().LookAt({0, 0, 0});
    EXPECT_EQ(Camera::Main(world), &camera);

    const glm::vec3 centre = camera.WorldToViewportPoint({0, 0, 0});
    EXPECT_NEAR(centre.x, 0.5f, 1e-4f);
    EXPECT_NEAR(centre.y, 0.5f, 1e-4f);
    // The origin lies on the view axis, so its depth is the straight distance from (0, 10, -10):
    // the square root of 100 + 100, about 14.14.
    EXPECT_NEAR(centre.z, std::sqrt(200.0f), 1e-3f);

    const glm::vec3 point{3, 1, 2};
    // The z of the viewport point carries the depth, without which x and y would name a whole ray
    // and not one point.
    const glm::vec3 back = camera.ViewportToWorldPoint(camera.WorldToViewportPoint(point));
    EXPECT_NEAR(glm::distance(back, point), 0.0f, 1e-3f);
    EXPECT_GT(camera.WorldToViewportPoint({5, 0, 0}).x, 0.5f);  // +X is to the right
}

TEST(Camera, MainIsTheEarliestEnabledTaggedCamera) {
    World world;
    // The tag serves as the object's name too. The order of the calls is the order of creation,
    // which decides between cameras with the same tag.
    auto addCamera = [&world](const char* tag) -> Camera& {
        GameObject& object = world.CreateGameObject(tag);
        object.SetTag(tag);
        return object.AddComponent<Camera>();
    };
    Camera& untagged = addCamera("Untagged");
    Camera& first = addCamera("MainCamera");
    Camera& second = addCamera("MainCamera");
    // The untagged camera was created earlier and is passed over, so the tag counts before age.
    EXPECT_EQ(Camera::Main(world), &first);

    first.SetEnabled(false);
    EXPECT_EQ(Camera::Main(world), &second);
    second.GetGameObject().SetActive(false);
    EXPECT_EQ(Camera::Main(world), nullptr);
    // The tag is changed after the camera was added, so Main must go by the current tag and not by
    // the one at creation.
    untagged.GetGameObject().SetTag("MainCamera");
    EXPECT_EQ(Camera::Main(world), &untagged);

    world.Destroy(untagged.GetGameObject());
    // Destroy takes effect at the end of a frame, so one tick has to pass before the camera is
    // gone.
    world.Tick(0.016f);
    EXPECT_EQ(Camera::Main(world), nullptr);
}

}  // namespace
}  // namespace engine
