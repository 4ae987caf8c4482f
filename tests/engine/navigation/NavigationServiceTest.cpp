/*
 * Drives agents over freshly baked floors in fixed steps of 1/60 s and checks where they end up,
 * how they move and which requests are refused. The fixture owns one service per test; a test
 * bakes a mesh, adds agents, sets destinations and then steps Update through RunUntil. The mesh
 * has to come first, because agents can't be added without one and a successful rebuild drops
 * them. Outcomes are read back through agent handles, and refusals are counted in the captured log
 * where the number of errors matters.
 */
#include "engine/navigation/NavigationService.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace engine {
namespace {

constexpr float kDt = 1.0f / 60.0f;
constexpr float kInRange = 0.1f;  // how close a worker must stand to count as at its spot
const glm::vec3 kStart{-6.0f, 0.0f, 0.0f};
const glm::vec3 kGoal{6.0f, 0.0f, 0.0f};
// A wall straight across the line from start to goal.
const NavBox kWall{.center = {0.0f, 0.5f, 0.0f}, .halfExtents = {1.0f, 0.5f, 4.0f}};

float Horizontal(glm::vec3 a, glm::vec3 b) {
    return glm::distance(glm::vec2(a.x, a.z), glm::vec2(b.x, b.z));
}

// Turns the point back by the box's yaw so that the test becomes a plain comparison with the half
// extents. Height is ignored. A positive margin widens the box: with half extent 1 and margin 0.2,
// a point at local x = 1.1 counts as inside.
bool InsideFootprint(glm::vec3 p, const NavBox& box, float margin) {
    const glm::quat yaw = glm::angleAxis(box.yawRadians, glm::vec3(0, 1, 0));
    const glm::vec3 local = glm::inverse(yaw) * (p - box.center);
    return std::abs(local.x) < box.halfExtents.x + margin &&
           std::abs(local.z) < box.halfExtents.z + margin;
}

// The same box as a closed triangle mesh, for the rasterised-obstacle path.
NavTriangleMesh BoxMesh(const NavBox& box) {
    // The yaw isn't applied, so this matches only a box that isn't turned.
    NavTriangleMesh mesh;
    const glm::vec3 h = box.halfExtents;
    // Bits 0, 1 and 2 of i pick the sign of x, y and z. Vertex 5 is binary 101, so it sits at +x,
    // -y, +z. The index list below relies on this numbering.
    for (int i = 0; i < 8; ++i) {
        mesh.vertices.push_back(
            box.center + glm::vec3(i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z));
    }
    // Two triangles per face: the first six indices use vertices 0 to 3, which all have bit 2
    // clear and so form the face at -z.
    mesh.indices = {0, 1, 3, 0, 3, 2, 4, 6, 7, 4, 7, 5, 0, 4, 5, 0, 5, 1,
                    2, 3, 7, 2, 7, 6, 0, 2, 6, 0, 6, 4, 1, 5, 7, 1, 7, 3};
    return mesh;
}

NavGeometry OpenFloor() {
    NavGeometry geometry;
    geometry.floor.AddRectangle({-10.0f, -10.0f}, {10.0f, 10.0f}, 0.0f);
    return geometry;
}

class Navigation : public testing::Test {
protected:
    // Returns void because ASSERT_TRUE can't be used in a function that returns a value.
    void Bake(const NavGeometry& geometry) { ASSERT_TRUE(navigation.Build(geometry)); }

    // Uses EXPECT_TRUE because the function returns the handle. Tests that expect a refusal call
    // AddAgent directly instead.
    NavAgentId Spawn(glm::vec3 at = kStart, NavAgentParams params = {}) {
        const NavAgentId id = navigation.AddAgent(at, params);
        EXPECT_TRUE(navigation.IsValid(id));
        return id;
    }

    // Steps until done() holds or the time runs out; calls each() after every step.
    bool RunUntil(
        const std::function<bool()>& done, float seconds,
        const std::function<void()>& each = [] {}) {
        // The order is step, each(), done(), so each() also sees the final step and may change
        // what done() reads. A condition that already holds is still tested only after one step.
        // Passing a done() that returns false simply lets the given time go by.
        for (float t = 0.0f; t < seconds; t += kDt) {
            navigation.Update(kDt);
            each();
            if (done()) {
                return true;
            }
        }
        return false;
    }

    // Takes the end of the path as arrival. An agent that never had a destination also reads as
    // arrived, so tests check the position as well where the place matters.
    bool Arrived(NavAgentId agent) { return !navigation.HasPath(agent); }

    NavigationService navigation;
};

// One box that is baked either as a box or as triangles, while the checks use the same footprint
// for both.
struct ObstacleCase {
    std::string name;
    NavBox box;
    bool asMesh;
};

class WalksAroundObstacle : public Navigation, public testing::WithParamInterface<ObstacleCase> {};

TEST_P(WalksAroundObstacle, ArrivesWithoutEverEnteringTheObstacle) {
    const ObstacleCase& param = GetParam();
    NavGeometry geometry = OpenFloor();
    if (param.asMesh) {
        geometry.obstacleMesh = BoxMesh(param.box);
    } else {
        geometry.obstacleBoxes.push_back(param.box);
    }
    Bake(geometry);
    const NavAgentId agent = Spawn();
    ASSERT_TRUE(navigation.SetDestination(agent, kGoal));
    // Read before the first step. The straight line is 12 long, so more than 13 shows that the
    // distance follows the detour: around the unturned wall's corners at (-1, 4) and (1, 4) it is
    // already about 14.8.
    EXPECT_GT(navigation.RemainingDistance(agent), Horizontal(kStart, kGoal) + 1.0f);

    // The centre keeps at least the agent radius from the box, less one cell of bake precision.
    const float margin = navigation.Settings().agentRadius - navigation.Settings().cellSize;
    // Stays true once set, so a single step inside the box fails the test even if the agent walks
    // out again.
    bool crossed = false;
    const bool done = RunUntil([&] { return Arrived(agent); }, 20.0f,
                               [&] {
                                   crossed = crossed || InsideFootprint(navigation.Position(agent),
                                                                        param.box, margin);
                               });

    // The checks after this one describe an agent at rest, so they mean nothing if time ran out.
    ASSERT_TRUE(done);
    EXPECT_FALSE(crossed);
    EXPECT_LE(Horizontal(navigation.Position(agent), kGoal), kInRange);
    EXPECT_EQ(navigation.Velocity(agent), glm::vec3(0.0f));
    EXPECT_LE(navigation.RemainingDistance(agent), navigation.StoppingDistance(agent));
}

INSTANTIATE_TEST_SUITE_P(Navigation, WalksAroundObstacle,
                         testing::Values(ObstacleCase{"AxisAlignedBox", kWall, false},
                                         ObstacleCase{"TurnedBox",
                                                      {.center = {0.0f, 0.5f, 0.0f},
                                                       .halfExtents = {1.0f, 0.5f, 4.0f},
                                                       .yawRadians = 0.6f},
                                                      false},
                                         ObstacleCase{"ObstacleMesh", kWall, true}),
                         [](const testing::TestParamInfo<ObstacleCase>& p) {
                             // The name becomes part of the test name, so it has to be unique in
                             // the suite and hold only letters, digits or underscores.
                             return p.param.name;
                         });

TEST_F(Navigation, ArrivesWhenTheDestinationIsSetAgainEveryFrame) {
    NavGeometry geometry = OpenFloor();
    geometry.obstacleBoxes.push_back(kWall);
    Bake(geometry);
    const NavAgentId agent = Spawn();

    // Measures distance instead of asking for the end of the path, because the destination is set
    // again between each step and the check, which would hide an arrival.
    const bool done =
        RunUntil([&] { return Horizontal(navigation.Position(agent), kGoal) <= kInRange; }, 20.0f,
                 [&] { EXPECT_TRUE(navigation.SetDestination(agent, kGoal)); });

    EXPECT_TRUE(done);
}

struct UnreachableCase {
    std::string name;
    glm::vec3 target;
};

class RejectsUnreachable : public Navigation,
                           public testing::WithParamInterface<UnreachableCase> {};

TEST_P(RejectsUnreachable, FailsAndLeavesTheAgentWithoutPath) {
    NavGeometry geometry = OpenFloor();
    // The main floor ends at x = 10, which leaves a gap of 5 units.
    geometry.floor.AddRectangle({15.0f, -3.0f}, {21.0f, 3.0f}, 0.0f);  // island across a gap
    // A walled pen in the corner of the main floor.
    const float wallY = 0.5f;
    // Four walls close off x 3.25..8.75, z 4.25..7.75, with the target (6, 0, 6) in the middle.
    // kGoal lies outside the pen, so the first walk still succeeds.
    geometry.obstacleBoxes = {{.center = {6.0f, wallY, 4.0f}, .halfExtents = {3.0f, wallY, 0.25f}},
                              {.center = {6.0f, wallY, 8.0f}, .halfExtents = {3.0f, wallY, 0.25f}},
                              {.center = {3.0f, wallY, 6.0f}, .halfExtents = {0.25f, wallY, 2.0f}},
                              {.center = {9.0f, wallY, 6.0f}, .halfExtents = {0.25f, wallY, 2.0f}}};
    Bake(geometry);
    const NavAgentId agent = Spawn();
    // Walking somewhere first shows that a failure also drops the earlier path.
    ASSERT_TRUE(navigation.SetDestination(agent, kGoal));
    // Half a second of walking gives the agent a path and some speed, both of which the refusal
    // must clear.
    RunUntil([] { return false; }, 0.5f);

    EXPECT_FALSE(navigation.SetDestination(agent, GetParam().target));

    EXPECT_FALSE(navigation.HasPath(agent));
    EXPECT_FALSE(navigation.Destination(agent).has_value());
    EXPECT_EQ(navigation.RemainingDistance(agent), 0.0f);
    // Taken after the refusal, so the next second shows whether the agent still drifts on from its
    // earlier walk.
    const glm::vec3 before = navigation.Position(agent);
    RunUntil([] { return false; }, 1.0f);
    EXPECT_LT(glm::distance(navigation.Position(agent), before), 0.01f);
}

// The first two targets lie on a floor but can't be walked to. The third is 2 units past the main
// floor's edge and 3 short of the island; the fourth is above walkable floor but 5 units up, so
// nearness in the ground plane alone must not be enough.
INSTANTIATE_TEST_SUITE_P(Navigation, RejectsUnreachable,
                         testing::Values(UnreachableCase{"IslandFloor", {18.0f, 0.0f, 0.0f}},
                                         UnreachableCase{"WalledOffPen", {6.0f, 0.0f, 6.0f}},
                                         UnreachableCase{"BesideTheFloor", {12.0f, 0.0f, 0.0f}},
                                         UnreachableCase{"HighAboveTheFloor", {0.0f, 5.0f, 0.0f}}),
                         [](const testing::TestParamInfo<UnreachableCase>& p) {
                             return p.param.name;
                         });

// Crowded goals near walls and neighbours once stalled agents a few centimetres short for good.
TEST_F(Navigation, EveryAgentOfACrowdKeepsArriving) {
    NavGeometry geometry = OpenFloor();
    geometry.obstacleBoxes.push_back(kWall);
    Bake(geometry);
    // A fixed seed, so that a failure can be repeated with the same draws.
    Random rng(11);
    const auto somewhere = [&] {
        return glm::vec3(rng.Range(-10.0f, 10.0f), 0.0f, rng.Range(-10.0f, 10.0f));
    };
    const auto send = [&](NavAgentId agent) {
        // A random point can fall in the wall, where the request is refused, so it draws again
        // until one is accepted.
        while (!navigation.SetDestination(agent, somewhere())) {
        }
    };
    std::vector<NavAgentId> agents;
    // Refused spawn points are drawn again. The default settings must allow at least 30 agents, or
    // this loop would never end.
    while (agents.size() < 30) {
        const NavAgentId agent = navigation.AddAgent(somewhere());
        if (navigation.IsValid(agent)) {
            agents.push_back(agent);
            send(agent);
        }
    }
    // Seconds since each agent was last sent off, by index into agents.
    std::vector<float> walking(agents.size(), 0.0f);
    float longestWalk = 0.0f;

    RunUntil([] { return false; }, 90.0f,
             [&] {
                 for (std::size_t i = 0; i < agents.size(); ++i) {
                     walking[i] += kDt;
                     // Updated before the arrival check, so the last step of a walk counts, and so
                     // do walks still under way when the time ends.
                     longestWalk = std::max(longestWalk, walking[i]);
                     if (!navigation.HasPath(agents[i])) {
                         walking[i] = 0.0f;
                         send(agents[i]);
                     }
                 }
             });

    // A walk across this floor takes under ten seconds; crowding may slow it, never stop it.
    EXPECT_LT(longestWalk, 30.0f);
}

// Mirrored starts give both agents the same distance of about 12.04, so they reach the goal
// together and compete for it. Only the end of both paths is asked for, not where each one stands.
TEST_F(Navigation, TwoAgentsSentToOnePointBothArrive) {
    Bake(OpenFloor());
    const NavAgentId first = Spawn({-6.0f, 0.0f, -1.0f});
    const NavAgentId second = Spawn({-6.0f, 0.0f, 1.0f});
    ASSERT_TRUE(navigation.SetDestination(first, kGoal));
    ASSERT_TRUE(navigation.SetDestination(second, kGoal));

    EXPECT_TRUE(RunUntil([&] { return Arrived(first) && Arrived(second); }, 15.0f));
}

TEST_F(Navigation, AgentJoiningAnOccupiedSpotLeavesTheStandingOneInPlace) {
    Bake(OpenFloor());
    const NavAgentId standing = Spawn(kGoal);
    const NavAgentId joining = Spawn();
    ASSERT_TRUE(navigation.SetDestination(joining, kGoal));

    ASSERT_TRUE(RunUntil([&] { return Arrived(joining); }, 15.0f));
    // Another second after the arrival, so that a slow push between the two agents would show.
    RunUntil([] { return false; }, 1.0f);

    EXPECT_LE(Horizontal(navigation.Position(standing), kGoal), kInRange);
    EXPECT_LE(Horizontal(navigation.Position(joining), kGoal), kInRange);
}

// Short polygon edges and pinches every few metres make the way along this 240 m hall cross
// over 300 polygons, more than an agent's corridor holds (and pinches keep the bake fast).
TEST_F(Navigation, WalksAPathLongerThanItsCorridor) {
    const float length = 240.0f;
    NavGeometry geometry;
    geometry.floor.AddRectangle({0.0f, 0.0f}, {length, 3.0f}, 0.0f);
    // Places 29 pairs of boxes, from x = 8 to x = 232. Each pair reaches 0.6 in from both sides
    // and leaves 1.8 of the 3 units open.
    for (float x = 8.0f; x < length - 4.0f; x += 8.0f) {
        for (const float z : {0.0f, 3.0f}) {
            geometry.obstacleBoxes.push_back(
                {.center = {x, 0.5f, z}, .halfExtents = {0.5f, 0.5f, 0.6f}});
        }
    }
    NavSettings settings;
    settings.maxEdgeLength = 0.4f;
    // Calls Build directly because Bake takes no settings.
    ASSERT_TRUE(navigation.Build(geometry, settings));
    const glm::vec3 start{1.0f, 0.0f, 1.5f};
    const glm::vec3 goal{length - 1.0f, 0.0f, 1.5f};
    // At speed 10 the 238 units take at least 23.8 s, well within the 60 s allowed below.
    const NavAgentId agent = Spawn(start, {.speed = 10.0f});

    ASSERT_TRUE(navigation.SetDestination(agent, goal));

    EXPECT_TRUE(RunUntil([&] { return Arrived(agent); }, 60.0f));
    EXPECT_LE(Horizontal(navigation.Position(agent), goal), kInRange);
}

TEST_F(Navigation, SnapsADestinationJustOffTheMeshOntoIt) {
    Bake(OpenFloor());
    const NavAgentId agent = Spawn();

    ASSERT_TRUE(navigation.SetDestination(agent, {9.8f, 0.0f, 0.0f}));

    const std::optional<glm::vec3> destination = navigation.Destination(agent);
    ASSERT_TRUE(destination.has_value());
    // The request lies 0.2 from the floor's edge, and the stored point must be more than 0.4 from
    // it. Destination therefore reports the snapped point, and arrival is measured against that
    // instead of the request.
    EXPECT_LT(destination->x, 9.8f - 0.2f);
    EXPECT_TRUE(RunUntil([&] { return Arrived(agent); }, 10.0f));
    EXPECT_LE(Horizontal(navigation.Position(agent), *destination), kInRange);
}

TEST_F(Navigation, StopHaltsAtOnceAndResumeWalksOn) {
    Bake(OpenFloor());
    const NavAgentId agent = Spawn();
    ASSERT_TRUE(navigation.SetDestination(agent, kGoal));
    RunUntil([] { return false; }, 1.0f);
    // Makes sure the agent is really walking, or the stop below would prove nothing.
    ASSERT_GT(glm::length(navigation.Velocity(agent)), 1.0f);

    navigation.SetStopped(agent, true);

    EXPECT_TRUE(navigation.IsStopped(agent));
    // No Update runs between the stop and this check, so SetStopped itself has to clear the
    // velocity.
    EXPECT_EQ(navigation.Velocity(agent), glm::vec3(0.0f));
    const glm::vec3 stoppedAt = navigation.Position(agent);
    RunUntil([] { return false; }, 1.0f);
    EXPECT_LT(glm::distance(navigation.Position(agent), stoppedAt), 0.01f);
    // A stop is a pause: path and destination survive it, and that is what lets the agent walk on
    // without a new SetDestination.
    EXPECT_TRUE(navigation.HasPath(agent));
    EXPECT_TRUE(navigation.Destination(agent).has_value());

    navigation.SetStopped(agent, false);

    EXPECT_TRUE(RunUntil([&] { return Arrived(agent); }, 10.0f));
    EXPECT_LE(Horizontal(navigation.Position(agent), kGoal), kInRange);
}

TEST_F(Navigation, DestinationSetWhileStoppedWaitsForResume) {
    Bake(OpenFloor());
    const NavAgentId agent = Spawn();
    navigation.SetStopped(agent, true);

    ASSERT_TRUE(navigation.SetDestination(agent, kGoal));
    RunUntil([] { return false; }, 1.0f);
    // The request is accepted and planned while stopped, but a second of stepping must not move
    // the agent.
    EXPECT_LT(Horizontal(navigation.Position(agent), kStart), 0.01f);

    navigation.SetStopped(agent, false);
    EXPECT_TRUE(RunUntil([&] { return Arrived(agent); }, 10.0f));
}

TEST_F(Navigation, WalksNoFasterThanItsSpeed) {
    Bake(OpenFloor());
    const NavAgentId agent = Spawn(kStart, {.speed = 2.0f});
    ASSERT_TRUE(navigation.SetDestination(agent, kGoal));
    // Highest speed seen after any step. The lower bound of 1.9 matters as much as the upper one,
    // since an agent that crawled would pass the upper one too.
    float fastest = 0.0f;

    RunUntil([&] { return Arrived(agent); }, 20.0f,
             [&] { fastest = std::max(fastest, glm::length(navigation.Velocity(agent))); });

    EXPECT_LE(fastest, 2.0f + 1e-3f);
    EXPECT_GT(fastest, 1.9f);
    navigation.SetSpeed(agent, 4.0f);
    EXPECT_EQ(navigation.Speed(agent), 4.0f);
}

TEST_F(Navigation, RefusesNegativeSpeedWithAnError) {
    Bake(OpenFloor());
    const NavAgentId agent = Spawn(kStart, {.speed = 2.0f});
    // Opened after the setup, so the count of two covers just the refused SetSpeed and the refused
    // AddAgent.
    LogCapture log;

    navigation.SetSpeed(agent, -1.0f);
    const NavAgentId refused = navigation.AddAgent(kGoal, {.speed = -1.0f});

    EXPECT_EQ(navigation.Speed(agent), 2.0f);
    EXPECT_FALSE(navigation.IsValid(refused));
    EXPECT_EQ(log.Count(LogLevel::Error), 2u);
}

TEST_F(Navigation, WarpMovesAtOnceAndKeepsTheDestination) {
    NavGeometry geometry = OpenFloor();
    geometry.obstacleBoxes.push_back(kWall);
    Bake(geometry);
    const NavAgentId agent = Spawn();
    ASSERT_TRUE(navigation.SetDestination(agent, kGoal));

    // The point is beside the wall, whose end is at z = 4, and far from the old route's start, so
    // the agent has to go on from its new place.
    ASSERT_TRUE(navigation.Warp(agent, {0.0f, 0.0f, 7.0f}));

    // Checked before any step, so the move can't be the result of walking.
    EXPECT_LT(Horizontal(navigation.Position(agent), {0.0f, 0.0f, 7.0f}), 0.01f);
    EXPECT_TRUE(navigation.HasPath(agent));
    EXPECT_TRUE(RunUntil([&] { return Arrived(agent); }, 10.0f));
    EXPECT_LE(Horizontal(navigation.Position(agent), kGoal), kInRange);
}

TEST_F(Navigation, WarpOffTheMeshLeavesTheAgentWhereItWas) {
    Bake(OpenFloor());
    const NavAgentId agent = Spawn();

    EXPECT_FALSE(navigation.Warp(agent, {30.0f, 0.0f, 0.0f}));

    EXPECT_LT(Horizontal(navigation.Position(agent), kStart), 0.01f);
}

TEST_F(Navigation, HandleReadsAsInvalidAfterRemoval) {
    Bake(OpenFloor());
    const NavAgentId removed = Spawn();
    navigation.RemoveAgent(removed);

    const NavAgentId reused = Spawn({2.0f, 0.0f, 2.0f});

    EXPECT_FALSE(navigation.IsValid(removed));
    // The new agent takes over the freed slot, so the index alone can't tell the two handles
    // apart; the old one must still read as invalid.
    EXPECT_EQ(reused.index, removed.index);
    EXPECT_EQ(navigation.AgentCount(), 1);
    EXPECT_EQ(navigation.Position(removed), glm::vec3(0.0f));
    LogCapture log;
    EXPECT_FALSE(navigation.SetDestination(removed, kGoal));
    navigation.RemoveAgent(removed);
    // One error each from SetDestination and RemoveAgent on the stale handle. Neither call may
    // touch the agent that now holds the slot, which the next two checks confirm.
    EXPECT_EQ(log.Count(LogLevel::Error), 2u);
    EXPECT_FALSE(navigation.HasPath(reused));
    EXPECT_TRUE(navigation.IsValid(reused));
}

TEST_F(Navigation, DefaultHandleIsNeverValid) {
    Bake(OpenFloor());
    // With a live agent present, a default handle that happened to match the first slot would be
    // caught.
    Spawn();

    EXPECT_FALSE(navigation.IsValid(NavAgentId{}));
}

TEST_F(Navigation, RebuildRemovesEveryAgent) {
    Bake(OpenFloor());
    const NavAgentId agent = Spawn();

    Bake(OpenFloor());

    EXPECT_FALSE(navigation.IsValid(agent));
    EXPECT_EQ(navigation.AgentCount(), 0);
}

TEST_F(Navigation, FailedRebuildKeepsTheMeshAndItsAgents) {
    Bake(OpenFloor());
    const NavAgentId agent = Spawn();
    LogCapture log;

    // Empty geometry can't be baked. The old mesh has to stay in use until a new one is ready, or
    // the agent would be lost here.
    EXPECT_FALSE(navigation.Build(NavGeometry{}));

    EXPECT_TRUE(navigation.IsValid(agent));
    EXPECT_TRUE(navigation.SetDestination(agent, kGoal));
}

TEST_F(Navigation, AgentOffTheMeshIsNotAdded) {
    Bake(OpenFloor());
    LogCapture log;

    const NavAgentId agent = navigation.AddAgent({40.0f, 0.0f, 0.0f});

    EXPECT_FALSE(navigation.IsValid(agent));
    EXPECT_EQ(navigation.AgentCount(), 0);
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
}

TEST_F(Navigation, FullCrowdRefusesAnotherAgent) {
    NavSettings settings;
    settings.maxAgents = 2;
    ASSERT_TRUE(navigation.Build(OpenFloor(), settings));
    Spawn({-2.0f, 0.0f, 0.0f});
    Spawn({2.0f, 0.0f, 0.0f});
    LogCapture log;

    // The spot is free floor more than 4 units from both agents, so only the limit of two can
    // refuse it.
    EXPECT_FALSE(navigation.IsValid(navigation.AddAgent({0.0f, 0.0f, 4.0f})));
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
}

TEST_F(Navigation, NothingWorksBeforeAMeshIsBuilt) {
    LogCapture log;

    EXPECT_FALSE(navigation.HasMesh());
    EXPECT_FALSE(navigation.NearestPoint(kStart).has_value());
    EXPECT_FALSE(navigation.IsValid(navigation.AddAgent(kStart)));
    // Passes by returning: a step without a mesh must simply do nothing harmful.
    navigation.Update(kDt);
}

}  // namespace
}  // namespace engine
