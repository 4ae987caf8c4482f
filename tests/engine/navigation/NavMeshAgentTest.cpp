/*
 * Drives the agent component through whole world ticks and checks the object it moves against the
 * navigation service behind it. Every test starts with a mesh baked from a flat 20 by 20 floor and
 * an object at the start point. The component is added by the test itself, once that mesh exists.
 * Checks on the service use the agent's id, which changes when the component is disabled and
 * enabled again.
 */
#include "engine/navigation/NavMeshAgent.h"

#include <gtest/gtest.h>

#include <functional>

#include <glm/geometric.hpp>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/navigation/NavigationModule.h"

namespace engine {
namespace {

constexpr float kDt = 1.0f / 60.0f;
const glm::vec3 kStart{-6.0f, 0.0f, 0.0f};
const glm::vec3 kGoal{6.0f, 0.0f, 0.0f};

// Distance in the ground plane only, so a small height difference between mesh and floor does not
// count.
float Horizontal(glm::vec3 a, glm::vec3 b) {
    return glm::distance(glm::vec2(a.x, a.z), glm::vec2(b.x, b.z));
}

class NavMeshAgentTest : public testing::Test {
protected:
    // A failed build is a fatal failure here, which keeps the test body from running without a
    // mesh.
    void SetUp() override {
        NavGeometry geometry;
        geometry.floor.AddRectangle({-10.0f, -10.0f}, {10.0f, 10.0f}, 0.0f);
        ASSERT_TRUE(Navigation().Build(geometry));
        object.GetTransform().SetPosition(kStart);
    }

    NavigationService& Navigation() { return world.Module<NavigationModule>().Service(); }

    // Ticks first and checks afterwards, so the condition sees the state after a full frame.
    // Returns false when the simulated time runs out.
    bool TickUntil(const std::function<bool()>& done, float seconds) {
        for (float t = 0.0f; t < seconds; t += kDt) {
            world.Tick(kDt);
            if (done()) {
                return true;
            }
        }
        return false;
    }

    World world;
    GameObject& object = world.CreateGameObject("Worker");
};

TEST_F(NavMeshAgentTest, CarriesItsObjectToTheDestinationFacingTheWayItWalks) {
    auto& agent = object.AddComponent<NavMeshAgent>();
    ASSERT_TRUE(agent.SetDestination(kGoal));
    world.Tick(kDt);
    world.Tick(kDt);
    // Walking along +x turns +z (forward) towards +x.
    EXPECT_GT(object.GetTransform().Forward().x, 0.9f);

    ASSERT_TRUE(TickUntil([&] { return !agent.HasPath(); }, 10.0f));

    EXPECT_LE(Horizontal(object.GetTransform().Position(), kGoal), 0.1f);
    EXPECT_EQ(agent.Velocity(), glm::vec3(0.0f));
}

TEST_F(NavMeshAgentTest, OwnsAnAgentOnlyWhileEnabled) {
    auto& agent = object.AddComponent<NavMeshAgent>();
    EXPECT_EQ(Navigation().AgentCount(), 1);
    const NavAgentId first = agent.Agent();

    agent.SetEnabled(false);
    EXPECT_EQ(Navigation().AgentCount(), 0);
    EXPECT_FALSE(Navigation().IsValid(first));

    // Moved while no agent exists. Enabling must create the new one where the object is now, not
    // where the old one stood.
    object.GetTransform().SetPosition({3.0f, 0.0f, 3.0f});
    agent.SetEnabled(true);
    EXPECT_EQ(Navigation().AgentCount(), 1);
    EXPECT_LE(Horizontal(Navigation().Position(agent.Agent()), {3.0f, 0.0f, 3.0f}), 0.01f);

    world.Destroy(object);
    world.Tick(kDt);
    EXPECT_EQ(Navigation().AgentCount(), 0);
}

TEST_F(NavMeshAgentTest, KeepsSpeedAndStopSetWhileDisabled) {
    auto& agent = object.AddComponent<NavMeshAgent>();
    agent.SetEnabled(false);

    // There is no agent to receive these values yet, so the component has to remember them and
    // hand them to the one created on enabling.
    agent.SetSpeed(1.5f);
    agent.SetStopped(true);
    agent.SetEnabled(true);

    EXPECT_EQ(Navigation().Speed(agent.Agent()), 1.5f);
    EXPECT_TRUE(Navigation().IsStopped(agent.Agent()));
    ASSERT_TRUE(agent.SetDestination(kGoal));
    // The condition is never met, so this simply lets one second pass. The stopped agent accepts
    // its destination but must stay at the start.
    TickUntil([] { return false; }, 1.0f);
    EXPECT_LE(Horizontal(object.GetTransform().Position(), kStart), 0.01f);
}

TEST_F(NavMeshAgentTest, DisabledAgentRefusesADestinationWithAnError) {
    auto& agent = object.AddComponent<NavMeshAgent>();
    agent.SetEnabled(false);
    LogCapture log;

    EXPECT_FALSE(agent.SetDestination(kGoal));

    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
}

TEST_F(NavMeshAgentTest, WarpMovesTheObjectAtOnce) {
    auto& agent = object.AddComponent<NavMeshAgent>();

    ASSERT_TRUE(agent.Warp({2.0f, 0.0f, -4.0f}));

    // Checked without a tick in between, since a warp may not wait for the next frame.
    EXPECT_LE(Horizontal(object.GetTransform().Position(), {2.0f, 0.0f, -4.0f}), 0.01f);
}

}  // namespace
}  // namespace engine
