/*
 * Ties a GameObject's transform to one agent owned by the world's NavigationService. OnEnable adds
 * the agent at the transform's position and registers the component with NavigationModule;
 * FollowAgent then copies the agent's position and heading back to the transform. Speed and
 * stopped state are also kept in the component, so they carry over to the next agent, while the
 * path lives in the service alone.
 */
#include "engine/navigation/NavMeshAgent.h"

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/navigation/NavigationModule.h"

namespace engine {
namespace {

// Slower than this the heading is noise from collisions and the object keeps its facing.
constexpr float kTurningSpeed = 0.1f;

}  // namespace

NavigationService& NavMeshAgent::Service() const {
    return GetWorld().Module<NavigationModule>().Service();
}

bool NavMeshAgent::IsPlaced(const char* operation) const {
    if (Service().IsValid(_agent)) {
        return true;
    }
    Log::Error(
        "NavMeshAgent.{} on '{}': the agent is not on a navigation mesh (disabled, enabled "
        "off the mesh, or the mesh was rebuilt)",
        operation, GetGameObject().Name());
    return false;
}

// The short circuit keeps the service from being called without a valid agent; otherwise the
// service's own answer is returned.
bool NavMeshAgent::SetDestination(glm::vec3 point) {
    return IsPlaced("SetDestination") && Service().SetDestination(_agent, point);
}

// Without an agent there is nothing to clear, so unlike SetDestination this stays silent.
void NavMeshAgent::ResetPath() {
    if (Service().IsValid(_agent)) {
        Service().ResetPath(_agent);
    }
}

std::optional<glm::vec3> NavMeshAgent::Destination() const {
    return Service().Destination(_agent);
}

bool NavMeshAgent::HasPath() const {
    return Service().HasPath(_agent);
}

float NavMeshAgent::RemainingDistance() const {
    return Service().RemainingDistance(_agent);
}

void NavMeshAgent::SetSpeed(float speed) {
    if (speed < 0.0f) {
        Log::Error("NavMeshAgent speed on '{}' must be at least 0, got {}", GetGameObject().Name(),
                   speed);
        return;
    }
    // Stored before the agent is checked, because OnEnable hands _params to the next agent.
    _params.speed = speed;
    if (Service().IsValid(_agent)) {
        Service().SetSpeed(_agent, speed);
    }
}

void NavMeshAgent::SetStopped(bool stopped) {
    _stopped = stopped;
    if (Service().IsValid(_agent)) {
        Service().SetStopped(_agent, stopped);
    }
}

glm::vec3 NavMeshAgent::Velocity() const {
    return Service().Velocity(_agent);
}

bool NavMeshAgent::Warp(glm::vec3 position) {
    if (!IsPlaced("Warp") || !Service().Warp(_agent, position)) {
        return false;
    }
    // Reads the position back from the service, so the transform matches the agent rather than the
    // requested point.
    GetTransform().SetPosition(Service().Position(_agent));
    return true;
}

void NavMeshAgent::OnEnable() {
    NavigationModule& module = GetWorld().Module<NavigationModule>();
    _agent = module.Service().AddAgent(GetTransform().Position(), _params);
    if (!module.Service().IsValid(_agent)) {
        return;
    }
    // AddAgent receives only _params, so a stop requested earlier has to be applied separately.
    module.Service().SetStopped(_agent, _stopped);
    module.Register(*this);
}

void NavMeshAgent::OnDisable() {
    NavigationModule& module = GetWorld().Module<NavigationModule>();
    module.Unregister(*this);
    if (module.Service().IsValid(_agent)) {
        module.Service().RemoveAgent(_agent);
    }
    // A cleared handle keeps later calls from naming the removed agent.
    _agent = {};
}

void NavMeshAgent::FollowAgent() {
    NavigationService& service = Service();
    if (!service.IsValid(_agent)) {
        return;
    }
    Transform& transform = GetTransform();
    transform.SetPosition(service.Position(_agent));
    const glm::vec3 velocity = service.Velocity(_agent);
    const glm::vec3 heading(velocity.x, 0.0f, velocity.z);
    // A velocity of (1, 0, 0) gives atan2(1, 0), a 90 degree yaw that turns +Z onto +X.
    if (glm::length(heading) > kTurningSpeed) {
        // Yaw only, with +Z forward: the object leans neither into slopes nor into turns.
        transform.SetRotation(
            glm::angleAxis(std::atan2(heading.x, heading.z), glm::vec3(0.0f, 1.0f, 0.0f)));
    }
}

}  // namespace engine
