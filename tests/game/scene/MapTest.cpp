/*
 * Exercises Map and its elements in a small hand-built world, with a camera rig, a session and two
 * elements, without loading the farm scene. Each test hands the map a saved record, then unlocks
 * an element or lets time pass, and reads the result from the elements, the camera, the next save
 * or the log. Nothing may be unlocked before Deserialize, since the tests start from the state
 * that the record describes.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Camera.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/storage/PreferenceStore.h"
#include "game/presentation/CameraController.h"
#include "game/save/DataContainer.h"
#include "game/scene/GameController.h"
#include "game/session/MapElement.h"
#include "game/world/Map.h"

namespace farmshop {
namespace {

// Counts its hooks; everything else is the base element.
class CountingElement : public MapElement {
public:
    // Tells a repeated hook from a single one, which the unlocked flag alone cannot show.
    int unlockedHooks = 0;

protected:
    void Unlocked(bool /*firstUnlock*/) override { ++unlockedHooks; }
};

// Builds the world anew for each test, so no unlock or camera focus carries over from one to the
// next.
class MapTest : public testing::Test {
protected:
    MapTest() {
        engine::GameObject& pivot = world.CreateGameObject("Pivot");
        engine::GameObject& cameraObject = world.CreateGameObject("Camera", &pivot.GetTransform());
        auto& rig = world.CreateGameObject("Rig").AddComponent<CameraController>();
        CameraController::Settings cameraSettings;
        cameraSettings.camera = cameraObject.AddComponent<engine::Camera>();
        cameraSettings.movePivot = pivot.GetTransform();
        cameraSettings.moveLerpSpeed = 5.0f;
        cameraSettings.followTarget = pivot.GetTransform();
        rig.Configure(std::move(cameraSettings));
        camera = &rig;

        engine::GameObject& mapObject = world.CreateGameObject("Map");
        // Only "first" is set up with the focus flag. Both elements hang under the map's object
        // before the Map component is added to it.
        first = AddElement(mapObject, "first", true);
        second = AddElement(mapObject, "second", false);
        map = &mapObject.AddComponent<Map>();

        GameControllerSettings settings;
        settings.cameraController = rig;
        settings.map = *map;
        world.CreateGameObject("Session").AddComponent<GameController>(std::move(settings), store);
        // A first tick, so the tests begin with a world that has already run.
        world.Tick(0.1f);
    }

    CountingElement* AddElement(engine::GameObject& mapObject, std::string id, bool focus) {
        engine::GameObject& object = world.CreateGameObject(id, &mapObject.GetTransform());
        auto& element = object.AddComponent<CountingElement>();
        element.Configure({id, focus, {}, object.GetTransform()});
        // Both elements write to the same list in the order their events come, so an event raised
        // twice shows up as a repeated id.
        element.UnlockedEvent.Subscribe([this](MapElement& e) { raised.push_back(e.Id()); });
        return &element;
    }

    // Builds the nested shape that the map saves: MapElements, then the element's id, then its two
    // flags. "second" is left out on purpose, so the tests also cover an element that the record
    // does not know.
    static DataContainer Record(bool unlocked, bool focused) {
        DataContainer element;
        element.Set("CameraHasFocused", focused);
        element.Set("IsUnlocked", unlocked);
        SaveMap elements;
        elements.Set("first", element.Data());
        DataContainer map;
        map.Set("MapElements", SaveValue(std::move(elements)));
        return map;
    }

    // Declared before the world and so destroyed after it, since the session in that world was
    // handed this store.
    engine::PreferenceStore store = engine::PreferenceStore::InMemory();
    engine::World world;
    CameraController* camera = nullptr;
    Map* map = nullptr;
    CountingElement* first = nullptr;
    CountingElement* second = nullptr;
    std::vector<std::string> raised;
};

TEST_F(MapTest, RestoresElementsAndRaisesUnlockOncePerSession) {
    map->Deserialize(Record(true, true));
    EXPECT_TRUE(first->IsUnlocked());
    EXPECT_FALSE(second->IsUnlocked());
    EXPECT_FALSE(second->GetGameObject().ActiveSelf());  // locked content stays hidden
    EXPECT_EQ(raised, std::vector<std::string>{"first"});
    EXPECT_FALSE(camera->IsFocusing());  // it had focused in an earlier session

    // Restoring has already unlocked the element, so this second call must neither raise the event
    // nor run the hook again.
    first->Unlock();
    EXPECT_EQ(raised.size(), 1u);
    EXPECT_EQ(first->unlockedHooks, 1);
}

TEST_F(MapTest, FirstUnlockEverFocusesTheCameraOnce) {
    map->Deserialize(Record(false, false));
    first->Unlock();
    EXPECT_TRUE(camera->IsFocusing());
    // Kept as a copy, because the reference taken on the next line points into it.
    const SaveMap saved = map->Serialize().Data();
    const SaveMap& elements = *saved.Find("MapElements")->As<SaveMap>();
    // This saved flag is what keeps a later session from focusing again, as the test above shows
    // with a record that has it set.
    EXPECT_EQ(*elements.Find("first")->As<SaveMap>()->Find("CameraHasFocused")->As<bool>(), true);
    // A record for "second" appears at the next save though the old record lacked it.
    EXPECT_NE(elements.Find("second"), nullptr);
}

TEST_F(MapTest, InStartRoutineLastsTwoTenthsOfASecond) {
    map->Deserialize(DataContainer());
    EXPECT_TRUE(map->InStartRoutine());
    // 0.1 s after the restore is still inside the 0.2 s; the next tick brings it to 0.21 s, just
    // past the end.
    world.Tick(0.1f);
    EXPECT_TRUE(map->InStartRoutine());
    world.Tick(0.11f);
    EXPECT_FALSE(map->InStartRoutine());
}

TEST_F(MapTest, UnknownElementIdIsReported) {
    // Must exist before the lookup to catch the message it logs.
    engine::LogCapture log;
    EXPECT_EQ(map->GetElement("missing"), nullptr);
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Error,
                     "Trying to find Map Element with ID 'missing', but it doesn't exist."));
}

}  // namespace
}  // namespace farmshop
