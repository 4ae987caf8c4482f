/*
 * Places characters, trigger zones and walls, advances the world by fixed steps and checks which
 * contacts physics reports. The callback tests read a journal in which the receiver comes first,
 * so "Hero.Enter(Spot)" is Hero being told about Spot. Taking the journal also empties it, so a
 * test takes it once after the set-up step to leave just the callbacks of the step it is about.
 * The layer and shape suites leave callbacks aside and compare the physics module's contact count
 * with 0 or 1.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Log.h"
#include "tests/engine/physics/PhysicsScene.h"

namespace engine {
namespace {

using TriggerContact = PhysicsScene;

TEST_F(TriggerContact, RaisesEnterThenStayEveryStepThenExitOnBothSides) {
    GameObject& hero = Character("Hero", {-5, 0, 0});
    Zone("Spot", {0, 0, 0});
    world.Tick(kStep);
    EXPECT_TRUE(TakeJournal().empty());

    hero.GetTransform().SetPosition({0, 0, 0});
    world.Tick(kStep);
    EXPECT_EQ(TakeJournal(), (Journal{"Hero.Enter(Spot)", "Spot.Enter(Hero)"}));
    // One tick of twice the step runs two fixed steps, so the pair of stays is expected twice. A
    // single pair here would mean stays follow ticks instead of steps.
    world.Tick(2 * kStep);
    EXPECT_EQ(TakeJournal(), (Journal{"Hero.Stay(Spot)", "Spot.Stay(Hero)", "Hero.Stay(Spot)",
                                      "Spot.Stay(Hero)"}));

    hero.GetTransform().SetPosition({5, 0, 0});
    world.Tick(kStep);
    EXPECT_EQ(TakeJournal(), (Journal{"Hero.Exit(Spot)", "Spot.Exit(Hero)"}));
    world.Tick(kStep);
    EXPECT_TRUE(TakeJournal().empty());
    EXPECT_EQ(physics.ContactCount(), 0u);
}

// The two zones are made in the opposite order to the characters that touch them. First's pair
// with Far still leads, although Near was made before Far, so the character decides the order
// before the zone does.
TEST_F(TriggerContact, RaisesExitsFirstThenPairsInRegistrationOrder) {
    GameObject& first = Character("First", {0, 0, 0});
    Character("Second", {10, 0, 0});
    Zone("Near", {10, 0, 0});
    Zone("Far", {0, 0, 0});
    world.Tick(kStep);
    EXPECT_EQ(TakeJournal(), (Journal{"First.Enter(Far)", "Far.Enter(First)", "Second.Enter(Near)",
                                      "Near.Enter(Second)"}));

    // Exits go ahead of everything else, but enters and stays are not grouped by kind: First's new
    // contact with Near precedes Second's continuing one because First was made earlier.
    first.GetTransform().SetPosition({10, 0, 0});  // leaves Far for Near within one step
    world.Tick(kStep);
    EXPECT_EQ(TakeJournal(),
              (Journal{"First.Exit(Far)", "Far.Exit(First)", "First.Enter(Near)",
                       "Near.Enter(First)", "Second.Stay(Near)", "Near.Stay(Second)"}));
}

// A way to break a standing contact without moving either object, and where possible a way to
// restore it.
struct EndCase {
    const char* name;
    std::function<void(World&, GameObject& hero, GameObject& spot)> end;
    std::function<void(GameObject& hero, GameObject& spot)> undo;  // none: it does not come back
};

// The scene is already a test fixture, so the parameter comes through WithParamInterface;
// TestWithParam would bring in a second testing::Test base.
class TriggerContactEnd : public PhysicsScene, public testing::WithParamInterface<EndCase> {};

TEST_P(TriggerContactEnd, RaisesExitOnBothSidesOnceAndEnterWhenBack) {
    GameObject& hero = Character("Hero", {0, 0, 0});
    GameObject& spot = Zone("Spot", {0, 0, 0});
    world.Tick(kStep);
    TakeJournal();

    // Deactivation raises its exits inside the call, while a destroy waits for the end of a tick.
    // Ticking by zero afterwards lets the same expectation serve both, with no fixed step to add
    // callbacks of its own.
    GetParam().end(world, hero, spot);
    world.Tick(0.0f);  // no fixed step; deferred destroys happen at its end
    EXPECT_EQ(TakeJournal(), (Journal{"Hero.Exit(Spot)", "Spot.Exit(Hero)"}));
    // A real step must not repeat the exit, and the pair must be gone from the count too.
    world.Tick(kStep);
    EXPECT_TRUE(TakeJournal().empty());
    EXPECT_EQ(physics.ContactCount(), 0u);

    // The destroy cases pass nullptr, which makes an empty function that tests false, so what they
    // destroyed is not used again. A contact that does come back counts as new and starts with an
    // enter, not a stay.
    if (GetParam().undo) {
        GetParam().undo(hero, spot);
        world.Tick(kStep);
        EXPECT_EQ(TakeJournal(), (Journal{"Hero.Enter(Spot)", "Spot.Enter(Hero)"}));
    }
}

void Deactivate(GameObject& object) {
    object.SetActive(false);
}
void Activate(GameObject& object) {
    object.SetActive(true);
}
// Serves both sides, because a character's controller is found as a Collider too. The object must
// have one, since the result is used directly.
void SetColliderEnabled(GameObject& object, bool enabled) {
    object.GetComponent<Collider>()->SetEnabled(enabled);
}

// Even a destroyed object is expected to hear its own exit. The last case removes just the
// collider and leaves the spot's object alive, so losing the component alone must end the contact.
INSTANTIATE_TEST_SUITE_P(
    EitherSide, TriggerContactEnd,
    testing::Values(
        EndCase{"CharacterDeactivated", [](World&, GameObject& h, GameObject&) { Deactivate(h); },
                [](GameObject& h, GameObject&) { Activate(h); }},
        EndCase{"SpotDeactivated", [](World&, GameObject&, GameObject& s) { Deactivate(s); },
                [](GameObject&, GameObject& s) { Activate(s); }},
        EndCase{"ControllerDisabled",
                [](World&, GameObject& h, GameObject&) { SetColliderEnabled(h, false); },
                [](GameObject& h, GameObject&) { SetColliderEnabled(h, true); }},
        EndCase{"SpotColliderDisabled",
                [](World&, GameObject&, GameObject& s) { SetColliderEnabled(s, false); },
                [](GameObject&, GameObject& s) { SetColliderEnabled(s, true); }},
        EndCase{"CharacterDestroyed", [](World& w, GameObject& h, GameObject&) { w.Destroy(h); },
                nullptr},
        EndCase{"SpotDestroyed", [](World& w, GameObject&, GameObject& s) { w.Destroy(s); },
                nullptr},
        EndCase{
            "SpotColliderDestroyed",
            [](World& w, GameObject&, GameObject& s) { w.Destroy(*s.GetComponent<Collider>()); },
            nullptr}),
    [](const testing::TestParamInfo<EndCase>& test) { return test.param.name; });

// There is no tick between deactivating the shop and reading the journal, so the exits have to be
// raised within SetActive, and the parent's state has to reach the child's collider.
TEST_F(TriggerContact, DeactivatingTheSpotsParentEndsTheContact) {
    GameObject& shop = world.CreateGameObject("Shop");
    Character("Hero", {0, 0, 0});
    GameObject& spot = Zone("Spot", {0, 0, 0});
    spot.GetTransform().SetParent(&shop.GetTransform());
    world.Tick(kStep);
    TakeJournal();
    shop.SetActive(false);
    EXPECT_EQ(TakeJournal(), (Journal{"Hero.Exit(Spot)", "Spot.Exit(Hero)"}));
}

// A spot that hides itself when entered: the enter it has not had yet is not owed an exit.
class HideOnEnter : public Component {
public:
    explicit HideOnEnter(GameObject& target) : _target(target) {}
    // Runs while physics is still reporting the enter, so the target's contact ends halfway
    // through its own announcement.
    void OnTriggerEnter(Collider&) override { _target.SetActive(false); }

private:
    GameObject& _target;
};

// Hero is told first and hides the spot before the spot's turn. Hero has had an enter and so gets
// the matching exit; the spot has had neither and hears nothing.
TEST_F(TriggerContact, ContactEndedInsideACallbackGetsItsExitAndNothingMore) {
    GameObject& hero = Character("Hero", {0, 0, 0});
    GameObject& spot = Zone("Spot", {0, 0, 0});
    hero.AddComponent<HideOnEnter>(spot);
    world.Tick(kStep);
    EXPECT_EQ(TakeJournal(), (Journal{"Hero.Enter(Spot)", "Hero.Exit(Spot)"}));
    world.Tick(kStep);
    EXPECT_TRUE(TakeJournal().empty());
    EXPECT_EQ(physics.ContactCount(), 0u);
}

// Disabling has two levels. Without its collider the spot makes no contact at all; with just its
// recorder disabled the contact forms, Hero hears the enter, and the spot's side stays silent.
TEST_F(TriggerContact, DisabledCollidersAndComponentsAreLeftOut) {
    Character("Hero", {0, 0, 0});
    GameObject& spot = Zone("Spot", {0, 0, 0});
    spot.GetComponent<Collider>()->SetEnabled(false);
    world.Tick(kStep);
    EXPECT_TRUE(TakeJournal().empty());

    spot.GetComponent<Collider>()->SetEnabled(true);
    spot.GetComponent<TriggerRecorder>()->SetEnabled(false);
    world.Tick(kStep);
    EXPECT_EQ(TakeJournal(), (Journal{"Hero.Enter(Spot)"}));
}

// Several overlaps here must raise nothing: character with character, crate with trigger, and
// trigger with trigger. The crate carries a recorder so that a callback sent to it would show in
// the journal.
TEST_F(TriggerContact, OnlyControllersTouchTriggers) {
    Character("Hero", {0, 0, 0});
    Character("Worker", {0, 0, 0});
    GameObject& crate = Wall({1.8f, 0, 0}, glm::vec3(1));
    crate.AddComponent<TriggerRecorder>("Crate", journal);
    Zone("Spot", {1.8f, 0, 0});  // overlaps the crate and the carried trigger, not the characters
    GameObject& carried = Zone("Carried", {0, 1, 0});
    // Hero stands in the carried trigger just as Worker does, but the trigger is now Hero's own
    // child, and a character does not touch triggers it carries.
    carried.GetTransform().SetParent(&world.Find("Hero")->GetTransform());
    world.Tick(kStep);
    EXPECT_EQ(TakeJournal(), (Journal{"Worker.Enter(Carried)", "Carried.Enter(Worker)"}));
}

struct LayerCase {
    const char* name;
    int characterLayer;
    int spotLayer;
    // Applies to the fixed pair of layers 3 and 8 whatever layers the two objects are on, so a
    // case can ignore that pair and use another.
    bool ignoreCharacterWithSpot;
    bool touches;
};

class TriggerContactLayers : public PhysicsScene, public testing::WithParamInterface<LayerCase> {};

TEST_P(TriggerContactLayers, FollowTheLayerMatrix) {
    const LayerCase& c = GetParam();
    constexpr int kCharacters = 3;
    constexpr int kSpots = 8;
    physics.SetLayerCollision(kCharacters, kSpots, !c.ignoreCharacterWithSpot);
    Character("Hero", {0, 0, 0}).SetLayer(c.characterLayer);
    Zone("Spot", {0, 0, 0}).SetLayer(c.spotLayer);
    world.Tick(kStep);
    EXPECT_EQ(physics.ContactCount(), c.touches ? 1u : 0u);
}

// The symmetric case puts the character on 8 and the spot on 3, the reverse of the order given to
// the setter. With 3 x 8 ignored, 3 x 9 still touches. Layer 40 lies beyond the last layer, 31, so
// it touches nothing although no pair is ignored.
INSTANTIATE_TEST_SUITE_P(
    Matrix, TriggerContactLayers,
    testing::Values(LayerCase{"ByDefaultEveryLayerCollides", 3, 8, false, true},
                    LayerCase{"IgnoredPairDoesNotTouch", 3, 8, true, false},
                    LayerCase{"IgnoredPairIsSymmetric", 8, 3, true, false},
                    LayerCase{"OtherPairsStillTouch", 3, 9, true, true},
                    LayerCase{"LayerOutOfRangeTouchesNothing", 3, 40, false, false}),
    [](const testing::TestParamInfo<LayerCase>& test) { return test.param.name; });

TEST(PhysicsLayers, RefusesLayersOutOfRange) {
    World world;
    PhysicsWorld& physics = world.Module<PhysicsWorld>();
    LogCapture log;
    physics.SetLayerCollision(0, 32, false);
    EXPECT_TRUE(
        log.Contains(LogLevel::Error, "Layer collision 0 x 32 can't be set: layers are 0 to 31"));
    // The highest valid layer still collides with 0, so the refused call changed nothing next to
    // it. Asking about a layer out of range answers false.
    EXPECT_TRUE(physics.LayersCollide(0, 31));
    EXPECT_FALSE(physics.LayersCollide(0, -1));
}

struct ShapeCase {
    const char* name;
    glm::vec3 characterAt;
    bool touches;
};

// A 6 x 1 x 1 bar turned 45 degrees about Y: its long axis runs along (1, 0, -1), its short
// one along (1, 0, 1).
class RotatedBoxTrigger : public PhysicsScene, public testing::WithParamInterface<ShapeCase> {};

TEST_P(RotatedBoxTrigger, TouchesAlongItsTurnedAxes) {
    GameObject& bar = Zone("Bar", {0, 1, 0}, {6, 1, 1});
    bar.GetTransform().SetEulerAngles({0, 45, 0});
    Character("Hero", GetParam().characterAt);
    world.Tick(kStep);
    EXPECT_EQ(physics.ContactCount(), GetParam().touches ? 1u : 0u);
}

// The point (2.5, 0) would be inside the unturned bar, but is 2.5 / 1.414 = 1.77 from the turned
// long axis, far beyond the half width of 0.5. On the long side, 0.78 lies 1.10 from the axis, a
// gap of 0.60, and misses; 0.64 lies 0.91 away, a gap of 0.41, which the character's radius
// bridges.
INSTANTIATE_TEST_SUITE_P(Cases, RotatedBoxTrigger,
                         testing::Values(ShapeCase{"NearTheFarEnd", {1.9f, 0, -1.9f}, true},
                                         ShapeCase{"InsideTheUnturnedBarOnly", {2.5f, 0, 0}, false},
                                         ShapeCase{"JustOffTheLongSide", {0.78f, 0, 0.78f}, false},
                                         ShapeCase{"GrazingTheLongSide", {0.64f, 0, 0.64f}, true}),
                         [](const testing::TestParamInfo<ShapeCase>& test) {
                             return test.param.name;
                         });

// Sphere of radius 1 and a capsule of radius 0.5 lying along X (height 4) both at (0, 1, 0),
// under a parent scaled by 2: world radius 2 and a capsule reaching x = +-4.
struct ScaledShapeCase {
    const char* name;
    bool sphere;
    glm::vec3 characterAt;
    bool touches;
};

class ScaledShapeTrigger : public PhysicsScene,
                           public testing::WithParamInterface<ScaledShapeCase> {};

TEST_P(ScaledShapeTrigger, UsesTheLossyScale) {
    const ScaledShapeCase& c = GetParam();
    GameObject& parent = world.CreateGameObject("Parent");
    parent.GetTransform().SetLocalScale(glm::vec3(2));
    GameObject& zone = world.CreateGameObject("Zone", &parent.GetTransform());
    // The parent's scale doubles this offset, which puts the centre at world height 1.
    zone.GetTransform().SetLocalPosition({0, 0.5f, 0});
    if (c.sphere) {
        zone.AddComponent<SphereCollider>(glm::vec3(0), 1.0f).SetIsTrigger(true);
    } else {
        // A capsule stands along its local Y axis, so a quarter turn about Z lays it along X.
        zone.GetTransform().SetLocalEulerAngles({0, 0, 90});
        zone.AddComponent<CapsuleCollider>(glm::vec3(0), 0.5f, 4.0f).SetIsTrigger(true);
    }
    // The character is not under the scaled parent and keeps its own size, so the margins in the
    // cases are plain world units.
    Character("Hero", c.characterAt);
    world.Tick(kStep);
    EXPECT_EQ(physics.ContactCount(), c.touches ? 1u : 0u);
}

// The reached cases leave 0.4 to the shape's surface and the missed ones 0.6, on either side of
// the character's radius: 2.4 - 2 and 2.6 - 2 for the sphere, 4.4 - 4 and 4.6 - 4 for the
// capsule's end. The capsule's world radius is 1, so its side at 1.6 is 0.6 away.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScaledShapeTrigger,
    testing::Values(ScaledShapeCase{"SphereReached", true, {2.4f, 0, 0}, true},
                    ScaledShapeCase{"SphereMissed", true, {2.6f, 0, 0}, false},
                    ScaledShapeCase{"CapsuleEndReached", false, {4.4f, 0, 0}, true},
                    ScaledShapeCase{"CapsuleEndMissed", false, {4.6f, 0, 0}, false},
                    ScaledShapeCase{"CapsuleSideMissed", false, {0, 0, 1.6f}, false}),
    [](const testing::TestParamInfo<ScaledShapeCase>& test) { return test.param.name; });

}  // namespace
}  // namespace engine
