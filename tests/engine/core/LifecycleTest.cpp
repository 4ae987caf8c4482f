/*
 * Checks the order in which a world calls component hooks as objects are created, ticked, enabled,
 * activated and destroyed. Recorder components append each hook to a journal owned by the fixture
 * and reached through a global pointer, and a test takes the journal after a step to see just what
 * that step caused. Awake and OnEnable come from the call that adds or activates a component,
 * while Start and the updates come from Tick. Destruction takes effect at the end of a tick, so
 * tests must tick before they look for it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"

namespace engine {
namespace {

// Points at the running fixture's journal and is null outside a fixture's lifetime, so components
// that write through it unchecked may tick only in a LifecycleTest.
std::vector<std::string>* g_journal = nullptr;

// Writes every hook it receives to the shared journal as "<tag>.<Hook>".
class Recorder : public Component {
public:
    explicit Recorder(std::string tag) : _tag(std::move(tag)) {}

protected:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    void Note(const char* hook) {
        // The fixture clears the pointer before its world is torn down, so a hook called during
        // teardown has nowhere to write.
        if (g_journal) {
            g_journal->push_back(_tag + "." + hook);
        }
    }
    std::string _tag;
};

class LifecycleTest : public testing::Test {
protected:
    LifecycleTest() { g_journal = &journal; }
    ~LifecycleTest() override { g_journal = nullptr; }
    // Empties the journal as it returns it, so the next expectation sees only later hooks.
    std::vector<std::string> TakeJournal() { return std::exchange(journal, {}); }

    std::vector<std::string> journal;
    // Declared after the journal, so the world is destroyed first.
    World world;
};

using Journal = std::vector<std::string>;

TEST_F(LifecycleTest, RunsHooksInEngineOrderAcrossFrames) {
    GameObject& object = world.CreateGameObject("A");
    object.AddComponent<Recorder>("a");
    EXPECT_EQ(TakeJournal(), (Journal{"a.Awake", "a.OnEnable"}));
    world.Tick(0.1f);
    EXPECT_EQ(TakeJournal(), (Journal{"a.Start", "a.Update", "a.LateUpdate"}));
    world.Tick(0.1f);
    EXPECT_EQ(TakeJournal(), (Journal{"a.Update", "a.LateUpdate"}));
    world.Destroy(object);
    // Destroy only marks the object: no hook runs yet, and the object still gets its updates in
    // the next tick before OnDisable and OnDestroy.
    EXPECT_TRUE(TakeJournal().empty());
    world.Tick(0.1f);
    EXPECT_EQ(TakeJournal(), (Journal{"a.Update", "a.LateUpdate", "a.OnDisable", "a.OnDestroy"}));
}

// A recorder that asks the frame loop to pass it by.
class StillRecorder : public Recorder {
public:
    // The inherited Update and LateUpdate would still write to the journal, so their absence there
    // shows that the world did not call them.
    explicit StillRecorder(std::string tag) : Recorder(std::move(tag)) { SkipFrameUpdates(); }
};

TEST_F(LifecycleTest, ComponentSkippingFrameUpdatesStillGetsItsOtherHooks) {
    GameObject& object = world.CreateGameObject("A");
    auto& still = object.AddComponent<StillRecorder>("s");
    object.AddComponent<Recorder>("a");
    world.Tick(0.1f);
    EXPECT_EQ(TakeJournal(), (Journal{"s.Awake", "s.OnEnable", "a.Awake", "a.OnEnable", "s.Start",
                                      "a.Start", "a.Update", "a.LateUpdate"}));
    still.SetEnabled(false);
    still.SetEnabled(true);
    world.Tick(0.1f);
    // Enabling again neither repeats Start nor brings the frame updates back.
    EXPECT_EQ(TakeJournal(), (Journal{"s.OnDisable", "s.OnEnable", "a.Update", "a.LateUpdate"}));
}

// Components that override one frame hook each; the world learns to pass by the other.
class UpdateOnly : public Component {
protected:
    void Update() override { g_journal->push_back("update"); }
};

class LateUpdateOnly : public Component {
protected:
    void LateUpdate() override { g_journal->push_back("late"); }
};

TEST_F(LifecycleTest, ComponentKeepsTheOneFrameHookItOverridesAcrossFramesAndReenabling) {
    GameObject& object = world.CreateGameObject("A");
    // Added before the UpdateOnly component, yet "late" comes second: every Update of a frame runs
    // before its first LateUpdate.
    auto& late = object.AddComponent<LateUpdateOnly>();
    object.AddComponent<UpdateOnly>();
    // More than one frame is needed, because what the world learned in an earlier frame must not
    // cost a component the hook it does override.
    for (int frame = 0; frame < 3; ++frame) {
        world.Tick(0.1f);
        EXPECT_EQ(TakeJournal(), (Journal{"update", "late"}));
    }
    late.SetEnabled(false);
    world.Tick(0.1f);
    EXPECT_EQ(TakeJournal(), (Journal{"update"}));
    late.SetEnabled(true);
    world.Tick(0.1f);
    EXPECT_EQ(TakeJournal(), (Journal{"update", "late"}));
}

// Enables its target from its Update.
class Enabler : public Component {
public:
    // Not owned, and must be set before the first tick, as Update uses it without a check.
    Component* target = nullptr;

protected:
    void Update() override { target->SetEnabled(true); }
};

TEST_F(LifecycleTest, ComponentEnabledByAnEarlierUpdateIsUpdatedInTheSameFrame) {
    // The frame sweep passes idle components eight at a time: the target sits in the enabler's
    // group of eight or in a later one, behind components that never tick.
    for (const int idleBetween : {0, 3, 20}) {
        SCOPED_TRACE(idleBetween);
        // A fresh world for each distance keeps components of the previous pass out of the groups.
        World frameWorld;
        auto& enabler = frameWorld.CreateGameObject("Enabler").AddComponent<Enabler>();
        for (int i = 0; i < idleBetween; ++i) {
            frameWorld.CreateGameObject("Idle").AddComponent<Component>();
        }
        auto& target = frameWorld.CreateGameObject("Target").AddComponent<Recorder>("t");
        enabler.target = &target;
        // Gets the target's Start out of the way while it is enabled, so the second tick shows
        // only what enabling it again causes.
        frameWorld.Tick(0.1f);
        target.SetEnabled(false);
        TakeJournal();
        frameWorld.Tick(0.1f);
        EXPECT_EQ(TakeJournal(), (Journal{"t.OnEnable", "t.Update", "t.LateUpdate"}));
    }
}

TEST_F(LifecycleTest, PrefabAwakensOnlyAfterTheWholeTemplateIsBuilt) {
    Prefab prefab("Shelf", [](GameObject& root) {
        root.AddComponent<Recorder>("root");
        GameObject& child = root.GetWorld().CreateGameObject("Child", &root.GetTransform());
        child.AddComponent<Recorder>("child");
        // Written as the builder's last act: had AddComponent woken components at once,
        // "root.Awake" would stand before it.
        g_journal->push_back("built");
    });
    world.Instantiate(prefab);
    EXPECT_EQ(TakeJournal(),
              (Journal{"built", "root.Awake", "root.OnEnable", "child.Awake", "child.OnEnable"}));
}

TEST_F(LifecycleTest, InactiveObjectDefersAwakeUntilFirstActivation) {
    GameObject& object = world.CreateGameObject("A");
    object.SetActive(false);
    object.AddComponent<Recorder>("a");
    world.Tick(0.1f);
    EXPECT_TRUE(TakeJournal().empty());
    // Awake and OnEnable run inside this call, without a tick; Start is still to come.
    object.SetActive(true);
    EXPECT_EQ(TakeJournal(), (Journal{"a.Awake", "a.OnEnable"}));
}

TEST_F(LifecycleTest, ActivationRunsHooksDownTheHierarchyInSceneOrder) {
    GameObject& parent = world.CreateGameObject("P");
    parent.AddComponent<Recorder>("p");
    GameObject& first = world.CreateGameObject("C1", &parent.GetTransform());
    first.AddComponent<Recorder>("c1");
    GameObject& grandchild = world.CreateGameObject("G", &first.GetTransform());
    grandchild.AddComponent<Recorder>("g");
    GameObject& second = world.CreateGameObject("C2", &parent.GetTransform());
    second.AddComponent<Recorder>("c2");
    // Clears this object's own flag, so activating the parent later must not wake it: c2 is
    // missing from both journals below.
    second.SetActive(false);
    TakeJournal();

    parent.SetActive(false);
    EXPECT_EQ(TakeJournal(), (Journal{"p.OnDisable", "c1.OnDisable", "g.OnDisable"}));
    EXPECT_FALSE(grandchild.ActiveInHierarchy());
    // An object's own flag stays set when an ancestor is switched off; only the state derived from
    // the hierarchy changes.
    EXPECT_TRUE(grandchild.ActiveSelf());

    parent.SetActive(true);
    EXPECT_EQ(TakeJournal(), (Journal{"p.OnEnable", "c1.OnEnable", "g.OnEnable"}));
    EXPECT_FALSE(second.ActiveInHierarchy());
}

TEST_F(LifecycleTest, DisabledComponentSkipsUpdatesAndStartWaitsForEnable) {
    GameObject& object = world.CreateGameObject("A");
    auto& recorder = object.AddComponent<Recorder>("a");
    recorder.SetEnabled(false);
    world.Tick(0.1f);
    // The component was enabled when added, so these hooks ran before the tick; the tick itself
    // adds nothing, and Start stays pending.
    EXPECT_EQ(TakeJournal(), (Journal{"a.Awake", "a.OnEnable", "a.OnDisable"}));
    recorder.SetEnabled(true);
    world.Tick(0.1f);
    EXPECT_EQ(TakeJournal(), (Journal{"a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, DestroyedObjectsReadAsGoneThroughHandles) {
    GameObject& object = world.CreateGameObject("A");
    auto& recorder = object.AddComponent<Recorder>("a");
    GameObject& child = world.CreateGameObject("Child", &object.GetTransform());
    Ref<GameObject> objectRef = object;
    Ref<Recorder> recorderRef = recorder;
    Ref<GameObject> childRef = child;
    world.Destroy(object);
    EXPECT_TRUE(objectRef);  // still there until the end of the frame
    EXPECT_TRUE(object.IsDestroying());
    // After this tick `object`, `recorder` and `child` no longer name live things, so only the
    // handles may be used. The child had no Destroy call of its own and goes with its parent.
    world.Tick(0.1f);
    EXPECT_FALSE(objectRef);
    EXPECT_FALSE(recorderRef);
    EXPECT_FALSE(childRef);
    EXPECT_EQ(recorderRef.Get(), nullptr);
    // A new object may reuse the slot; the old handle must not see it.
    GameObject& reused = world.CreateGameObject("B");
    EXPECT_FALSE(objectRef);
    EXPECT_EQ(Ref<GameObject>(reused).Get(), &reused);
}

TEST_F(LifecycleTest, DestroyingOneComponentKeepsTheObject) {
    GameObject& object = world.CreateGameObject("A");
    auto& recorder = object.AddComponent<Recorder>("a");
    world.Tick(0.1f);
    TakeJournal();
    world.Destroy(recorder);
    world.Tick(0.1f);
    EXPECT_EQ(TakeJournal(), (Journal{"a.Update", "a.LateUpdate", "a.OnDisable", "a.OnDestroy"}));
    // Only the component is gone; its object can still be reached and found by name.
    EXPECT_EQ(object.GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(world.Find("A"), &object);
}

TEST_F(LifecycleTest, ComponentAddedDuringUpdateStartsNextFrame) {
    class Spawner : public Component {
    protected:
        void Update() override {
            if (!_spawned) {
                // Set before adding, so just one recorder is made however many frames run.
                _spawned = true;
                GetGameObject().AddComponent<Recorder>("late");
            }
        }
        bool _spawned = false;
    };
    world.CreateGameObject("A").AddComponent<Spawner>();
    world.Tick(0.1f);
    // Awake and OnEnable run within the AddComponent call, but the newcomer gets no Start or
    // update in the frame that made it.
    EXPECT_EQ(TakeJournal(), (Journal{"late.Awake", "late.OnEnable"}));
    world.Tick(0.1f);
    EXPECT_EQ(TakeJournal(), (Journal{"late.Start", "late.Update", "late.LateUpdate"}));
}

// Components still waiting for Start move down the waiting list as others start; destroying one
// later, with its object or alone, must clear its own place there and no other's.
TEST_F(LifecycleTest, DestroyingAComponentWaitingForStartLeavesTheOthersWaiting) {
    struct Case {
        const char* name;
        // A plain function pointer is enough, since the lambdas below capture nothing.
        void (*destroy)(World& world, Recorder& waiting);
    };
    for (const Case& c :
         {Case{"with its object", [](World&w, Recorder&r) { w.Destroy(r.GetGameObject()); }},
          Case{"alone", [](World&w, Recorder&r) { w.Destroy(r); }}}) {
        SCOPED_TRACE(c.name);
        World scene;
        std::vector<Recorder*> recorders;
        for (const char* tag : {"a", "b", "c", "d"}) {
            recorders.push_back(&scene.CreateGameObject(tag).AddComponent<Recorder>(tag));
        }
        // Disabled before their first tick, a, c and d stay on the waiting list while b starts and
        // leaves it. Then c moves from place 2 to 1 and d from 3 to 2, so clearing c's old place
        // would drop d instead.
        for (Recorder* waiting : {recorders[0], recorders[2], recorders[3]}) {
            waiting->SetEnabled(false);
        }
        scene.Tick(0.1f);
        c.destroy(scene, *recorders[2]);
        // Carries out the pending destruction; what was written up to here is then thrown away.
        scene.Tick(0.1f);
        TakeJournal();

        recorders[0]->SetEnabled(true);
        recorders[3]->SetEnabled(true);
        scene.Tick(0.1f);
        // "d.Start" is the proof that d kept its place. b has updates but no Start, because it
        // started in the first tick.
        EXPECT_EQ(TakeJournal(),
                  (Journal{"a.OnEnable", "d.OnEnable", "a.Start", "d.Start", "a.Update", "b.Update",
                           "d.Update", "a.LateUpdate", "b.LateUpdate", "d.LateUpdate"}));
    }
}

}  // namespace
}  // namespace engine
