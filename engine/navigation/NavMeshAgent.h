#pragma once
// NavMeshAgent: the component that walks its GameObject over the world's navigation mesh.
//
//   auto& agent = worker.AddComponent<NavMeshAgent>(NavAgentParams{.speed = 3.0f});
//   if (!agent.SetDestination(storage)) { /* no full path there */ }
//   float speed = glm::length(agent.Velocity());
//
// While enabled it owns one agent of the world's NavigationService (see NavigationModule),
// placed at the transform's position when it is enabled and removed when it is disabled or
// destroyed. Every frame the transform is moved to the agent, and turned to face the way it
// walks. Speed and stopped state set while disabled are kept for the next enable; SetDestination
// and Warp need an enabled agent on the mesh and log an error otherwise. Traps: moving the
// transform by hand does not move the agent (use Warp), and an object enabled off the mesh, or
// before the mesh is built, has no agent until it is enabled again.
#include <optional>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/navigation/NavigationService.h"

namespace engine {

class NavMeshAgent final : public Component {
public:
    explicit NavMeshAgent(NavAgentParams params = {}) : _params(params) {}

    bool SetDestination(glm::vec3 point);
    void ResetPath();
    std::optional<glm::vec3> Destination() const;
    bool HasPath() const;
    float RemainingDistance() const;

    float Speed() const { return _params.speed; }
    void SetSpeed(float speed);
    bool IsStopped() const { return _stopped; }
    void SetStopped(bool stopped);

    glm::vec3 Velocity() const;
    bool Warp(glm::vec3 position);
    // The service's handle while enabled on the mesh; invalid otherwise.
    NavAgentId Agent() const { return _agent; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class NavigationModule;
    NavigationService& Service() const;
    bool IsPlaced(const char* operation) const;
    void FollowAgent();

    NavAgentParams _params;
    bool _stopped = false;
    NavAgentId _agent;
};

}  // namespace engine
