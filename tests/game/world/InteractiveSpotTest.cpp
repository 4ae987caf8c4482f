/*
 * Exercises a spot that fills up while characters stand on it and then acts, along with the rules
 * that hide and show it. The first fixture calls enter, stay and exit directly, counts
 * interactions in one shared counter, and records progress once a test asks it to listen. A new
 * spot ignores characters for two frames, so tests that need it to react at once settle it first.
 * The second fixture uses trigger colliders and character controllers instead, so contacts arrive
 * through the world's own frame step.
 */
#include "game/world/InteractiveSpot.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "game/session/MapElement.h"
#include "tests/game/support/TestSession.h"
#include "tests/game/world/TestCharacter.h"

namespace farmshop {
namespace {

// Many expected frame counts follow from this step. Durations such as 0.35 s end between two
// frames, so rounding in the sum cannot move the result: 0.3 s is too short, 0.4 s is enough, and
// the action comes in frame 4.
constexpr float kFrame = 0.1f;

// A spot whose kind-specific answers the tests choose, counting its visibility changes.
class TestSpot : public InteractiveSpot {
public:
    // Tests may change these after the spot exists, since the overrides below read them afresh on
    // each call.
    bool repeatable = true;
    bool immediate = false;
    std::vector<bool> visibilityChanges;

protected:
    bool Repeatable() const override { return repeatable; }
    bool CanInteractImmediatelyUnderPlayer() const override { return immediate; }
    void VisibilityChanged(bool visible) override { visibilityChanges.push_back(visible); }
};

class InteractiveSpotTest : public ::testing::Test {
protected:
    // Returns a spot that still ignores characters. Spots made here share one interaction counter,
    // so two active ones in a test would add up.
    TestSpot& MakeSpot(float actionDuration = 1.0f) {
        engine::GameObject& object = world.CreateGameObject("Spot");
        TestSpot& spot = object.AddComponent<TestSpot>();
        InteractiveSpot::Settings settings;
        settings.actionDuration = actionDuration;
        spot.Configure(settings);
        spot.InteractedEvent.Subscribe([this](InteractiveSpot&) { ++interactions; });
        return spot;
    }

    TestCharacter& MakeCharacter(TestCharacterTraits traits = {}) {
        return world.CreateGameObject("Character").AddComponent<TestCharacter>(traits);
    }

    // Past the two frames in which a freshly activated spot ignores characters.
    TestSpot& MakeSettledSpot(float actionDuration = 1.0f) {
        TestSpot& spot = MakeSpot(actionDuration);
        Frames(2);
        return spot;
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            world.Tick(kFrame);
        }
    }

    // Frames until the next interaction, or -1 if none comes within `limit`.
    int FramesToInteraction(int limit = 60) {
        // Measured from the count at the call, not from zero, so a test can call this again to
        // time the next interaction. Frames count from 1: an action in the very first tick returns
        // 1.
        const int before = interactions;
        for (int frame = 1; frame <= limit; ++frame) {
            world.Tick(kFrame);
            if (interactions > before) {
                return frame;
            }
        }
        return -1;
    }

    // Records every progress announcement of the spot.
    void Listen(InteractiveSpot& spot) {
        // Reads the progress inside the handler, so the list holds what a listener sees at that
        // moment, and nothing from before the subscription.
        spot.ProgressChangedEvent.Subscribe([this](InteractiveSpot& changed) {
            progressSeen.push_back(changed.NormalizedProgress());
        });
    }

    // Declared before the world, which announces resets while it takes its spots down.
    int interactions = 0;
    std::vector<float> progressSeen;
    engine::World world;
};

// The characters of a case stand on the spot together; -1 in `frames` means that no interaction
// comes.
struct FillCase {
    const char* name;
    std::vector<TestCharacterTraits> characters;
    int frames;  // to the first interaction with a 1.05 s action and 0.1 s frames
};

// Each frame adds 0.1 s times the highest speed present. At 0.8 that is 0.08 s, and 1.05 / 0.08 is
// 13.1, so 14 frames; at 2.0 it is 5.25, so 6. Adding the speeds 1 and 2 would give 4 instead. A
// character that may not interact counts for the pace but cannot start the filling alone.
TEST_F(InteractiveSpotTest, FillsAtTheFastestInteractionSpeedOfItsCharacters) {
    const std::vector<FillCase> cases = {
        {"player alone", {WorkerTraits(1.0f)}, 11},
        {"worker alone", {WorkerTraits(0.8f)}, 14},
        {"player and worker", {WorkerTraits(0.8f), WorkerTraits(1.0f)}, 11},
        {"speeds are not added", {WorkerTraits(1.0f), WorkerTraits(2.0f)}, 6},
        {"a character that may not interact still sets the pace",
         {WorkerTraits(2.0f, false), WorkerTraits(1.0f)},
         6},
        {"nobody may interact", {WorkerTraits(1.0f, false)}, -1},
    };
    for (const FillCase& c : cases) {
        SCOPED_TRACE(c.name);
        TestSpot& spot = MakeSettledSpot(1.05f);
        for (const TestCharacterTraits& traits : c.characters) {
            spot.CharacterEnter(MakeCharacter(traits));
        }
        // Twenty frames are longer than the slowest expected fill of 14, so a -1 is not just a
        // limit set too short.
        EXPECT_EQ(FramesToInteraction(20), c.frames);
        // A repeatable spot with characters still inside would keep acting and raise the shared
        // counter during the next case.
        world.Destroy(spot.GetGameObject());
    }
}

// An announcement does not depend on the value having changed: five frames without any gain still
// give five zeros.
TEST_F(InteractiveSpotTest, StandingStillAtSpeedZeroStillAnnouncesEveryFrame) {
    TestSpot& spot = MakeSettledSpot();
    Listen(spot);
    spot.CharacterEnter(MakeCharacter(WorkerTraits(0.0f)));
    Frames(5);
    EXPECT_EQ(spot.NormalizedProgress(), 0.0f);
    EXPECT_EQ(progressSeen, std::vector<float>(5, 0.0f));
}

// After three frames the progress is 0.3 / 0.35, or 0.857. The fourth frame fills it, and the
// reset comes before the announcement, so listeners get 0 and never a full 1. The 0.05 s beyond
// the duration is not carried into the next round.
TEST_F(InteractiveSpotTest, FullProgressRunsTheActionAndListenersSeeItStartOver) {
    TestSpot& spot = MakeSettledSpot(0.35f);
    Listen(spot);
    spot.CharacterEnter(MakeCharacter());

    EXPECT_EQ(FramesToInteraction(), 4);
    ASSERT_EQ(progressSeen.size(), 4u);
    EXPECT_NEAR(progressSeen[2], 0.857f, 1e-3f);
    EXPECT_EQ(progressSeen[3], 0.0f);
    EXPECT_EQ(FramesToInteraction(), 4) << "a repeatable spot goes on acting";
}

TEST_F(InteractiveSpotTest, NonRepeatableSpotActsOnceUntilThePlayerLeavesAndComesBack) {
    TestSpot& spot = MakeSettledSpot(0.35f);
    spot.repeatable = false;
    TestCharacter& player = MakeCharacter(PlayerTraits());
    TestCharacter& worker = MakeCharacter();
    spot.CharacterEnter(player);
    spot.CharacterEnter(worker);

    EXPECT_EQ(FramesToInteraction(), 4);
    // The player stays inside after this and could fill the spot alone, so the zero progress over
    // the next twenty frames comes from the block and not from an empty spot.
    spot.CharacterExit(worker);
    EXPECT_EQ(FramesToInteraction(20), -1) << "only the player's exit lifts the block";
    EXPECT_EQ(spot.NormalizedProgress(), 0.0f);

    spot.CharacterExit(player);
    spot.CharacterEnter(player);
    EXPECT_EQ(FramesToInteraction(), 4);
    EXPECT_EQ(interactions, 2);
}

TEST_F(InteractiveSpotTest, FreshSpotIgnoresCharactersForTwoFramesThenTheStayPicksThemUp) {
    TestSpot& spot = MakeSpot();
    TestCharacter& character = MakeCharacter();
    // This entry is dropped, not queued: the list is still empty after a frame, and it takes a
    // later stay call to register the character.
    spot.CharacterEnter(character);
    Frames(1);
    spot.CharacterStays(character);
    EXPECT_TRUE(spot.InteractingCharacters().empty());
    Frames(1);
    spot.CharacterStays(character);
    // A repeated stay must not add the same character twice.
    spot.CharacterStays(character);
    EXPECT_EQ(spot.InteractingCharacters().size(), 1u);
}

// No frame passes between making the spot and the entry, so the immediate answer alone lifts the
// two-frame wait.
TEST_F(InteractiveSpotTest, DeskUnderThePlayerTakesCharactersAtOnce) {
    TestSpot& spot = MakeSpot();
    spot.immediate = true;
    spot.CharacterEnter(MakeCharacter());
    EXPECT_EQ(spot.InteractingCharacters().size(), 1u);
}

TEST_F(InteractiveSpotTest, EnterRefusesCustomersAndCharactersAlreadyInside) {
    TestSpot& spot = MakeSettledSpot();
    TestCharacter& worker = MakeCharacter();
    spot.CharacterEnter(MakeCharacter(CustomerTraits()));
    spot.CharacterEnter(worker);
    spot.CharacterEnter(worker);
    ASSERT_EQ(spot.InteractingCharacters().size(), 1u);
    EXPECT_EQ(spot.InteractingCharacters()[0].Get(), &worker);
}

TEST_F(InteractiveSpotTest, LastCharacterLeavingResetsTheProgressWithOneAnnouncement) {
    TestSpot& spot = MakeSettledSpot();
    TestCharacter& first = MakeCharacter();
    TestCharacter& second = MakeCharacter();
    spot.CharacterEnter(first);
    spot.CharacterEnter(second);
    // Seven frames of 0.1 s against a duration of 1 s give 0.7, with two characters as with one.
    // Listening starts afterwards so that these seven announcements stay out of the list.
    Frames(7);
    Listen(spot);

    // Someone is still inside, so the progress is kept and nothing is announced.
    spot.CharacterExit(first);
    EXPECT_NEAR(spot.NormalizedProgress(), 0.7f, 1e-4f);
    EXPECT_TRUE(progressSeen.empty());
    spot.CharacterExit(second);
    EXPECT_EQ(spot.NormalizedProgress(), 0.0f);
    EXPECT_EQ(progressSeen.size(), 1u);
    spot.CharacterExit(second);
    EXPECT_EQ(progressSeen.size(), 2u) << "an empty spot announces its reset too";
}

TEST_F(InteractiveSpotTest, RefusesAnActionDurationThatIsNotPositive) {
    engine::LogCapture log;
    TestSpot& spot = MakeSettledSpot(0.45f);
    // The refused value leaves the earlier 0.45 s in force: four frames give 0.4 s, and the fifth
    // completes it.
    spot.SetActionDuration(0.0f);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
    spot.CharacterEnter(MakeCharacter());
    EXPECT_EQ(FramesToInteraction(), 5);
}

TEST_F(InteractiveSpotTest, SettingsWithARefusedDurationLeaveTheSpotAtOneSecond) {
    // NaN compares false with every number, so a plain check for zero or less would let it pass,
    // and infinity is positive. A valid duration has to be both positive and finite.
    const float refused[] = {0.0f, -2.0f, std::numeric_limits<float>::quiet_NaN(),
                             std::numeric_limits<float>::infinity()};
    for (const float seconds : refused) {
        SCOPED_TRACE(seconds);
        engine::LogCapture log;
        TestSpot& spot = MakeSettledSpot(seconds);
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
        spot.CharacterEnter(MakeCharacter());
        Frames(5);
        // Half full after 0.5 s, which shows the one-second fallback at work.
        EXPECT_NEAR(spot.NormalizedProgress(), 0.5f, 1e-4f);
        world.Destroy(spot.GetGameObject());
    }
}

// The growth is a tenth of the visual's own scale, from 2.0 to 2.2. One frame lands in between and
// three frames finish it. Leaving midway must bring back exactly 2.0, so the resting scale cannot
// be taken from whatever size the visual has when an animation begins.
TEST_F(InteractiveSpotTest, SpotGrowsWhileOccupiedAndShrinksBackWhenLeftMidAnimation) {
    engine::GameObject& visual = world.CreateGameObject("Visual");
    visual.GetTransform().SetLocalScale(glm::vec3(2.0f));
    TestSpot& spot = MakeSettledSpot();
    InteractiveSpot::Settings settings;
    settings.scaleContainer = visual.GetTransform();
    spot.Configure(settings);
    TestCharacter& character = MakeCharacter();

    spot.CharacterEnter(character);
    Frames(1);
    const float midway = visual.GetTransform().LocalScale().x;
    EXPECT_GT(midway, 2.0f);
    EXPECT_LT(midway, 2.2f);
    spot.CharacterExit(character);
    Frames(3);
    EXPECT_NEAR(visual.GetTransform().LocalScale().x, 2.0f, 1e-5f);

    spot.CharacterEnter(character);
    Frames(3);
    EXPECT_NEAR(visual.GetTransform().LocalScale().y, 2.2f, 1e-5f);
}

TEST_F(InteractiveSpotTest, EveryBlockerHidesTheSpotUntilItDeregisters) {
    TestSpot& spot = MakeSettledSpot();
    int popup = 0;
    int tutorial = 0;
    // A blocker is known by its address alone, so any local variable will do. Registering the
    // popup twice counts once: a single deregistration removes it, and after that only the
    // tutorial keeps the spot hidden.
    spot.RegisterVisibilityBlocker(&popup);
    spot.RegisterVisibilityBlocker(&popup);
    spot.RegisterVisibilityBlocker(&tutorial);
    EXPECT_FALSE(spot.GetGameObject().ActiveSelf());
    spot.DeregisterVisibilityBlocker(&popup);
    EXPECT_FALSE(spot.GetGameObject().ActiveSelf());
    spot.DeregisterVisibilityBlocker(&tutorial);
    EXPECT_TRUE(spot.GetGameObject().ActiveSelf());
    // _prevVisible starts false, so the first visible answer is a change as well.
    EXPECT_EQ(spot.visibilityChanges, (std::vector<bool>{true}));
}

// The first player never exits, so only the hiding can clear the block it left behind. The second
// entry comes from a new character.
TEST_F(InteractiveSpotTest, HidingTheSpotDropsItsCharactersProgressAndPlayerBlock) {
    TestSpot& spot = MakeSettledSpot(0.35f);
    spot.repeatable = false;
    spot.CharacterEnter(MakeCharacter(PlayerTraits()));
    EXPECT_EQ(FramesToInteraction(), 4);
    int blocker = 0;
    spot.RegisterVisibilityBlocker(&blocker);
    EXPECT_TRUE(spot.InteractingCharacters().empty());
    spot.DeregisterVisibilityBlocker(&blocker);
    // Coming back makes the spot fresh again, so it ignores characters for another two frames;
    // entering without this wait would be dropped.
    Frames(2);
    spot.CharacterEnter(MakeCharacter(PlayerTraits()));
    EXPECT_EQ(FramesToInteraction(), 4) << "the block ended with the disable";
}

TEST_F(InteractiveSpotTest, SpotOfALockedElementShowsWhenTheElementUnlocks) {
    world.CreateGameObject("Session").AddComponent<testing::TestSession>();
    MapElement& shop = world.CreateGameObject("Shop").AddComponent<MapElement>();
    MapElement::Settings element;
    element.id = "shop_corn";
    shop.Configure(element);
    TestSpot& spot = MakeSpot();
    spot.Init(&shop);

    Frames(1);  // the session starts and completes its initialisation
    EXPECT_FALSE(spot.GetGameObject().ActiveSelf());
    shop.Unlock();
    EXPECT_TRUE(spot.GetGameObject().ActiveSelf());
    // Being hidden while locked is no change from the initial state, so the unlock is the single
    // report.
    EXPECT_EQ(spot.visibilityChanges, (std::vector<bool>{true}));
}

// The routing of trigger contacts from a character's controller to the spots.
class SpotRoutingTest : public InteractiveSpotTest {
protected:
    // Puts the trigger on a child of the given object, so a contact has to climb the hierarchy
    // before it finds a spot.
    engine::GameObject& Zone(engine::GameObject& parent) {
        engine::GameObject& zone = world.CreateGameObject("Zone", &parent.GetTransform());
        auto& trigger =
            zone.AddComponent<engine::BoxCollider>(glm::vec3(0, 0.5f, 0), glm::vec3(3, 1, 3));
        trigger.SetIsTrigger(true);
        return zone;
    }

    TestCharacter& Walker(glm::vec3 position) {
        engine::GameObject& object = world.CreateGameObject("Walker");
        object.GetTransform().SetPosition(position);
        object.AddComponent<engine::CharacterController>().SetCenter({0, 1, 0});
        return object.AddComponent<TestCharacter>();
    }
};

// The zone hangs under holder, desk and shop. The search passes the holder, which has no spot, and
// stops at the desk; the shop further up gets nothing, or one character would work two spots at
// once.
TEST_F(SpotRoutingTest, ContactsReachTheNearestAncestorSpotOfTheTouchedCollider) {
    TestSpot& shop = MakeSpot();
    engine::GameObject& desk = world.CreateGameObject("Desk", &shop.GetTransform());
    TestSpot& deskSpot = desk.AddComponent<TestSpot>();
    engine::GameObject& holder = world.CreateGameObject("Holder", &desk.GetTransform());
    Zone(holder);
    TestCharacter& walker = Walker({0, 0, 0});

    Frames(1);  // enter and stays while the spot is fresh are ignored...
    EXPECT_TRUE(deskSpot.InteractingCharacters().empty());
    Frames(2);  // ...then a stay registers the character
    ASSERT_EQ(deskSpot.InteractingCharacters().size(), 1u);
    EXPECT_EQ(deskSpot.InteractingCharacters()[0].Get(), &walker);
    EXPECT_TRUE(shop.InteractingCharacters().empty());

    // Ten metres is well clear of the zone, and one frame is enough for the exit to arrive.
    walker.GetTransform().SetPosition({10, 0, 0});
    Frames(1);
    EXPECT_TRUE(deskSpot.InteractingCharacters().empty());
}

// The walker never moves, so its return to the list depends on a new contact after the spot
// reappears. Three frames cover the two ignored ones and the stay that registers it, and the count
// of one shows that no entry was left over from before.
TEST_F(SpotRoutingTest, HidingASpotUnderACharacterEndsTheContactCleanly) {
    TestSpot& spot = MakeSpot();
    Zone(spot.GetGameObject());
    Walker({0, 0, 0});
    Frames(3);
    ASSERT_EQ(spot.InteractingCharacters().size(), 1u);
    int blocker = 0;
    spot.RegisterVisibilityBlocker(&blocker);
    EXPECT_TRUE(spot.InteractingCharacters().empty());
    spot.DeregisterVisibilityBlocker(&blocker);
    Frames(3);
    EXPECT_EQ(spot.InteractingCharacters().size(), 1u)
        << "a new contact begins after the spot returns";
}

}  // namespace
}  // namespace farmshop
