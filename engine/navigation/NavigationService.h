#pragma once
// The navigation service: one baked navigation mesh and a crowd of agents steered over it,
// addressed by handles. Scene components (NavMeshAgent) hold a handle; nothing else is shared.
//
//   NavigationService navigation;
//   navigation.Build(geometry);                         // at load; false and an error if bad
//   navigation.BuildCached(geometry, dataFolder / "a.navmesh");  // or: bake once, then read
//   NavAgentId worker = navigation.AddAgent(spawn, {.speed = 3.0f});
//   if (!navigation.SetDestination(worker, shelf)) { /* no full path there */ }
//   navigation.Update(dt);                              // once a frame, before reading positions
//   glm::vec3 p = navigation.Position(worker);
//
// An agent walks its path, slows down near the end and stops once it is within its stopping
// distance of the destination (HasPath() turns false, Destination() stays). SetDestination is
// cheap to repeat every frame with the same point: the walk goes on undisturbed. It fails, and
// leaves the agent without a path, when the point is farther than snapTolerance from the mesh or
// when only a partial path leads there. SetStopped(true) halts the agent at once, keeping its
// destination; SetStopped(false) walks on. Walking agents steer around each other; an agent
// that stands, or walks its last metre, holds its line, so agents sent to one spot all reach it
// (overlapping) and a standing agent is not pushed off its spot. Handles read as invalid after
// RemoveAgent or a new Build: getters then answer zero values, setters do nothing and log an
// error. Traps: positions lie on the mesh, up to one cellHeight above the floor geometry; and
// agents jam like people do in passages narrower than two agents when traffic meets head-on.
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/SlotPool.h"
#include "engine/navigation/NavGeometry.h"
#include "engine/navigation/NavSettings.h"

namespace engine {

struct NavAgent;  // an agent's state, private to the service

// A default NavAgentId is invalid: generation 0 never names a live agent.
using NavAgentId = SlotId<NavAgent>;

struct NavAgentParams {
    float speed = 3.5f;
    float acceleration = 20.0f;
    float stoppingDistance = 0.05f;
};

class NavigationService {
public:
    NavigationService();
    ~NavigationService();
    NavigationService(const NavigationService&) = delete;
    NavigationService& operator=(const NavigationService&) = delete;

    // Bakes and loads a mesh, replacing any earlier one and removing every agent. On failure
    // (logged) the earlier mesh and its agents stay.
    bool Build(const NavGeometry& geometry, const NavSettings& settings = {});
    // As Build, through a cache file (NavMeshCache.h): reads the mesh an earlier run baked from
    // the same geometry and settings, and bakes (and keeps) it otherwise.
    bool BuildCached(const NavGeometry& geometry, const std::filesystem::path& cacheFile,
                     const NavSettings& settings = {});
    bool HasMesh() const;
    const NavSettings& Settings() const;

    // The closest point on the mesh within snapTolerance, or none.
    std::optional<glm::vec3> NearestPoint(glm::vec3 point) const;
    // The corners of the shortest walk from one point to another, both snapped to the mesh: the
    // start first, the snapped goal last. Empty when either point is off the mesh or only a
    // partial path leads there. For walkers that steer themselves (a bot behind a joystick).
    std::vector<glm::vec3> FindPath(glm::vec3 from, glm::vec3 to) const;

    // Adds an agent at the mesh point nearest position; invalid (with an error) when the point
    // is off the mesh or the crowd is full.
    NavAgentId AddAgent(glm::vec3 position, const NavAgentParams& params = {});
    void RemoveAgent(NavAgentId agent);
    bool IsValid(NavAgentId agent) const;
    int AgentCount() const;

    bool SetDestination(NavAgentId agent, glm::vec3 point);
    void ResetPath(NavAgentId agent);
    // The snapped destination of the last successful SetDestination, until ResetPath.
    std::optional<glm::vec3> Destination(NavAgentId agent) const;
    bool HasPath(NavAgentId agent) const;
    // Along the path while walking; straight-line distance after arrival; 0 without destination.
    float RemainingDistance(NavAgentId agent) const;

    void SetStopped(NavAgentId agent, bool stopped);
    bool IsStopped(NavAgentId agent) const;
    void SetSpeed(NavAgentId agent, float speed);
    float Speed(NavAgentId agent) const;
    void SetAcceleration(NavAgentId agent, float acceleration);
    float Acceleration(NavAgentId agent) const;
    void SetStoppingDistance(NavAgentId agent, float distance);
    float StoppingDistance(NavAgentId agent) const;

    glm::vec3 Position(NavAgentId agent) const;
    glm::vec3 Velocity(NavAgentId agent) const;
    // Moves the agent to the mesh point nearest position at once; it walks on to its destination
    // unless stopped. False (agent unmoved) when the point is off the mesh.
    bool Warp(NavAgentId agent, glm::vec3 position);

    void Update(float dt);

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

}  // namespace engine
