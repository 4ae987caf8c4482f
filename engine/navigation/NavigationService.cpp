#include "engine/navigation/NavigationService.h"

#include <algorithm>
#include <utility>
#include <vector>

#include <DetourAlloc.h>
#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <glm/geometric.hpp>

#include "engine/core/Log.h"
#include "engine/navigation/NavMeshBuilder.h"
#include "engine/navigation/NavMeshCache.h"

namespace engine {
namespace {

constexpr int kMinSearchNodes = 2048;
constexpr int kMaxSearchNodes = 65535;
constexpr float kSameDestination = 0.001f;
// dtCrowd gives every agent's corridor room for 256 polygons.
constexpr int kCorridorCapacity = 255;
constexpr float kHoldingQueryRange = 0.01f;
// The last stretch (see SyncSteering) starts a little outside touching distance, two radii, of
// an agent already standing on the destination: avoidance holds a walker just beyond it.
constexpr float kFinalApproachRadii = 2.5f;

struct DetourDeleter {
    void operator()(dtNavMesh* p) const { dtFreeNavMesh(p); }
    void operator()(dtNavMeshQuery* p) const { dtFreeNavMeshQuery(p); }
    void operator()(dtCrowd* p) const { dtFreeCrowd(p); }
};
template <class T>
using DetourPtr = std::unique_ptr<T, DetourDeleter>;

glm::vec3 ToVec(const float* v) {
    return {v[0], v[1], v[2]};
}

enum class Walk { Idle, Moving, Arrived };

struct MeshPoint {
    dtPolyRef ref = 0;
    glm::vec3 position{0.0f};
};

// Speeds and distances below zero would turn Detour's steering around; they are refused.
bool AcceptLength(float value, const char* what) {
    if (value >= 0.0f) {
        return true;
    }
    Log::Error("Navigation agent {} must be at least 0, got {}", what, value);
    return false;
}

bool AcceptParams(const NavAgentParams& params) {
    return AcceptLength(params.speed, "speed") &&
           AcceptLength(params.acceleration, "acceleration") &&
           AcceptLength(params.stoppingDistance, "stopping distance");
}

}  // namespace

struct NavAgent {
    int crowdIndex = -1;
    NavAgentParams params;
    Walk walk = Walk::Idle;
    bool stopped = false;
    // On the last stretch to the destination; see SyncSteering.
    bool finalApproach = false;
    // Whether the crowd entry currently holds its line (the crowd parameters in force).
    bool holding = true;
    MeshPoint destination;
};

struct NavigationService::Impl {
    NavSettings settings;
    DetourPtr<dtNavMesh> mesh;
    DetourPtr<dtNavMeshQuery> query;
    DetourPtr<dtCrowd> crowd;
    dtQueryFilter filter;
    SlotPool<NavAgent> agents;
    // Scratch for path searches, sized once per mesh so a frame allocates nothing.
    std::vector<dtPolyRef> path;
    mutable std::vector<float> corners;

    bool LoadMesh(const NavMeshData& data, const NavSettings& newSettings);
    // Loads a bake, when there is one (a failed bake has logged why).
    bool Install(const std::optional<NavMeshData>& data, const NavSettings& newSettings);

    const NavAgent* Find(NavAgentId id) const { return agents.Find(id); }
    NavAgent* Find(NavAgentId id) { return agents.Find(id); }
    NavAgent* FindOrComplain(NavAgentId id, const char* operation);
    const dtCrowdAgent& CrowdAgent(const NavAgent& slot) const {
        return *crowd->getAgent(slot.crowdIndex);
    }

    std::optional<MeshPoint> Snap(glm::vec3 point) const;
    // The polygon count of a complete path into `path`, or 0 when there is none.
    int FindPath(const NavAgent& slot, const MeshPoint& target);
    float PathLength(const NavAgent& slot) const;
    dtCrowdAgentParams CrowdParams(const NavAgentParams& params, bool holds) const;
    void UpdateCrowdParams(const NavAgent& slot);
    void SyncSteering(NavAgent& slot);
    int AddToCrowd(const MeshPoint& at, const NavAgentParams& params);

    void Halt(NavAgent& slot);
    void Follow(NavAgent& slot, int pathCount);
    bool Plan(NavAgent& slot, const MeshPoint& target);
    void ClearPath(NavAgent& slot);
    void CheckProgress(NavAgent& slot);

    float Param(NavAgentId id, float NavAgentParams::*field) const;
    void SetParam(NavAgentId id, float NavAgentParams::*field, float value, const char* what);
};

// Everything is made before anything is replaced, so a failure keeps the earlier mesh and agents.
bool NavigationService::Impl::LoadMesh(const NavMeshData& data, const NavSettings& newSettings) {
    // Detour frees the tile buffer with dtFree, so it needs a copy in its own allocator.
    auto* buffer = static_cast<unsigned char*>(dtAlloc(data.bytes.size(), DT_ALLOC_PERM));
    if (buffer == nullptr) {
        Log::Error("Navigation mesh of {} bytes could not be allocated", data.bytes.size());
        return false;
    }
    std::copy(data.bytes.begin(), data.bytes.end(), buffer);
    DetourPtr<dtNavMesh> newMesh(dtAllocNavMesh());
    if (!newMesh || dtStatusFailed(newMesh->init(buffer, static_cast<int>(data.bytes.size()),
                                                 DT_TILE_FREE_DATA))) {
        dtFree(buffer);
        Log::Error("Navigation mesh data was rejected by Detour");
        return false;
    }
    const int nodes = std::clamp(data.polygonCount + 1, kMinSearchNodes, kMaxSearchNodes);
    DetourPtr<dtNavMeshQuery> newQuery(dtAllocNavMeshQuery());
    DetourPtr<dtCrowd> newCrowd(dtAllocCrowd());
    if (!newQuery || !newCrowd || dtStatusFailed(newQuery->init(newMesh.get(), nodes)) ||
        !newCrowd->init(newSettings.maxAgents, newSettings.agentRadius, newMesh.get())) {
        Log::Error("Navigation crowd for {} agents could not be set up", newSettings.maxAgents);
        return false;
    }
    dtObstacleAvoidanceParams avoidance = *newCrowd->getObstacleAvoidanceParams(0);
    avoidance.adaptiveDivs = 7;
    avoidance.adaptiveRings = 2;
    avoidance.adaptiveDepth = 3;
    newCrowd->setObstacleAvoidanceParams(0, &avoidance);

    // The old crowd and query point into the old mesh, so they go before it.
    crowd = std::move(newCrowd);
    query = std::move(newQuery);
    mesh = std::move(newMesh);
    settings = newSettings;
    path.resize(static_cast<std::size_t>(nodes));
    corners.resize(path.size() * 3);
    // The old agents lived in the old crowd; their handles read as gone from now on.
    agents.Clear();
    return true;
}

bool NavigationService::Impl::Install(const std::optional<NavMeshData>& data,
                                      const NavSettings& newSettings) {
    if (!data || !LoadMesh(*data, newSettings)) {
        return false;
    }
    Log::Info("Navigation mesh loaded: {} polygons, {} bytes", data->polygonCount,
              data->bytes.size());
    return true;
}

NavAgent* NavigationService::Impl::FindOrComplain(NavAgentId id, const char* operation) {
    NavAgent* slot = Find(id);
    if (slot == nullptr) {
        Log::Error(
            "Navigation {}: agent {}:{} does not exist (removed, never added, or the mesh "
            "was rebuilt)",
            operation, id.index, id.generation);
    }
    return slot;
}

std::optional<MeshPoint> NavigationService::Impl::Snap(glm::vec3 point) const {
    if (!query) {
        return std::nullopt;
    }
    const float tolerance = settings.snapTolerance;
    const float extents[3] = {tolerance, settings.agentHeight, tolerance};
    MeshPoint found;
    float nearest[3];
    if (dtStatusFailed(query->findNearestPoly(&point.x, extents, &filter, &found.ref, nearest)) ||
        found.ref == 0) {
        return std::nullopt;
    }
    found.position = ToVec(nearest);
    const glm::vec2 offset(found.position.x - point.x, found.position.z - point.z);
    if (glm::length(offset) > tolerance) {
        return std::nullopt;
    }
    return found;
}

int NavigationService::Impl::FindPath(const NavAgent& slot, const MeshPoint& target) {
    const dtCrowdAgent& agent = CrowdAgent(slot);
    int count = 0;
    const dtStatus status =
        query->findPath(agent.corridor.getFirstPoly(), target.ref, agent.npos, &target.position.x,
                        &filter, path.data(), &count, static_cast<int>(path.size()));
    // A partial path ends at the polygon nearest the target: walking it would never arrive.
    const bool complete = dtStatusSucceed(status) && (status & DT_PARTIAL_RESULT) == 0 &&
                          count > 0 && path[static_cast<std::size_t>(count - 1)] == target.ref;
    return complete ? count : 0;
}

float NavigationService::Impl::PathLength(const NavAgent& slot) const {
    const dtCrowdAgent& agent = CrowdAgent(slot);
    const float* corridorEnd = agent.corridor.getTarget();
    // A path too long for the corridor ends short of the destination until the crowd replans.
    const float beyondCorridor = glm::distance(ToVec(corridorEnd), slot.destination.position);
    int count = 0;
    float* points = corners.data();
    if (dtStatusFailed(query->findStraightPath(
            agent.npos, corridorEnd, agent.corridor.getPath(), agent.corridor.getPathCount(),
            points, nullptr, nullptr, &count, static_cast<int>(corners.size() / 3)))) {
        return glm::distance(ToVec(agent.npos), slot.destination.position);
    }
    float length = 0.0f;
    glm::vec3 from = ToVec(agent.npos);
    for (int i = 0; i < count; ++i) {
        const glm::vec3 to = ToVec(points + static_cast<std::ptrdiff_t>(i) * 3);
        length += glm::distance(from, to);
        from = to;
    }
    return length + beyondCorridor;
}

dtCrowdAgentParams NavigationService::Impl::CrowdParams(const NavAgentParams& params,
                                                        bool holds) const {
    dtCrowdAgentParams p{};
    p.radius = settings.agentRadius;
    p.height = settings.agentHeight;
    p.maxAcceleration = params.acceleration;
    p.maxSpeed = params.speed;
    // Neighbours are only seen within this range: a holding agent sees none, so it is neither
    // steered nor pushed by them, while they still steer around and push off it.
    p.collisionQueryRange = holds ? kHoldingQueryRange : settings.agentRadius * 12.0f;
    p.pathOptimizationRange = settings.agentRadius * 30.0f;
    p.separationWeight = 2.0f;
    p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
    if (!holds) {
        p.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
    }
    return p;
}

void NavigationService::Impl::UpdateCrowdParams(const NavAgent& slot) {
    const dtCrowdAgentParams params = CrowdParams(slot.params, slot.holding);
    crowd->updateAgentParameters(slot.crowdIndex, &params);
}

// An agent gives way only while it walks its path. Standing, or on the last stretch to its
// destination, it holds its line: Detour's avoidance keeps a radius clear of mesh edges and its
// separation cancels the slowed-down last steps, so a destination beside a wall or another agent
// was never reached, two agents sent to one point pushed each other forever, and a standing
// agent was shoved off its spot by passers-by.
void NavigationService::Impl::SyncSteering(NavAgent& slot) {
    const bool holds = slot.walk != Walk::Moving || slot.stopped || slot.finalApproach;
    if (slot.holding != holds) {
        slot.holding = holds;
        UpdateCrowdParams(slot);
    }
}

int NavigationService::Impl::AddToCrowd(const MeshPoint& at, const NavAgentParams& params) {
    const dtCrowdAgentParams crowdParams = CrowdParams(params, true);
    return crowd->addAgent(&at.position.x, &crowdParams);
}

void NavigationService::Impl::Halt(NavAgent& slot) {
    const float zero[3] = {0.0f, 0.0f, 0.0f};
    crowd->requestMoveVelocity(slot.crowdIndex, zero);
    // Detour would brake over several frames; a stop here means standing still this frame.
    dtCrowdAgent* agent = crowd->getEditableAgent(slot.crowdIndex);
    dtVset(agent->vel, 0.0f, 0.0f, 0.0f);
    dtVset(agent->nvel, 0.0f, 0.0f, 0.0f);
    dtVset(agent->dvel, 0.0f, 0.0f, 0.0f);
    SyncSteering(slot);
}

// The full path is already known, so the crowd gets it as its corridor instead of searching
// again over several frames (and wandering along a guess meanwhile).
void NavigationService::Impl::Follow(NavAgent& slot, int pathCount) {
    const MeshPoint& target = slot.destination;
    crowd->requestMoveTarget(slot.crowdIndex, target.ref, &target.position.x);
    const int count = std::min(pathCount, kCorridorCapacity);
    float end[3] = {target.position.x, target.position.y, target.position.z};
    if (count < pathCount) {
        // Too long for the corridor: aim at its last polygon; the crowd replans from there.
        query->closestPointOnPoly(path[static_cast<std::size_t>(count - 1)], &target.position.x,
                                  end, nullptr);
    }
    dtCrowdAgent* agent = crowd->getEditableAgent(slot.crowdIndex);
    agent->corridor.setCorridor(end, path.data(), count);
    agent->boundary.reset();
    agent->targetState = DT_CROWDAGENT_TARGET_VALID;
    agent->targetReplanTime = 0.0f;
    slot.finalApproach = false;
    SyncSteering(slot);
}

bool NavigationService::Impl::Plan(NavAgent& slot, const MeshPoint& target) {
    const int pathCount = FindPath(slot, target);
    if (pathCount == 0) {
        ClearPath(slot);
        return false;
    }
    slot.destination = target;
    const glm::vec3 position = ToVec(CrowdAgent(slot).npos);
    if (glm::distance(position, target.position) <= slot.params.stoppingDistance) {
        slot.walk = Walk::Arrived;
        Halt(slot);
        return true;
    }
    slot.walk = Walk::Moving;
    if (!slot.stopped) {
        Follow(slot, pathCount);
    }
    return true;
}

void NavigationService::Impl::ClearPath(NavAgent& slot) {
    slot.walk = Walk::Idle;
    slot.destination = {};
    Halt(slot);
}

void NavigationService::Impl::CheckProgress(NavAgent& slot) {
    if (slot.walk != Walk::Moving || slot.stopped) {
        return;
    }
    const dtCrowdAgent& agent = CrowdAgent(slot);
    if (agent.targetState == DT_CROWDAGENT_TARGET_FAILED) {
        Log::Warning("Navigation agent lost its path to ({}, {}, {})", slot.destination.position.x,
                     slot.destination.position.y, slot.destination.position.z);
        ClearPath(slot);
        return;
    }
    const float straight = glm::distance(ToVec(agent.npos), slot.destination.position);
    if (straight <= kFinalApproachRadii * settings.agentRadius && !slot.finalApproach) {
        slot.finalApproach = true;
        SyncSteering(slot);
    }
    // The straight line is never longer than the path, so only near the end is the path measured.
    const float stop = slot.params.stoppingDistance;
    if (straight <= stop && PathLength(slot) <= stop) {
        slot.walk = Walk::Arrived;
        Halt(slot);
    }
}

float NavigationService::Impl::Param(NavAgentId id, float NavAgentParams::*field) const {
    const NavAgent* slot = Find(id);
    return slot != nullptr ? slot->params.*field : 0.0f;
}

void NavigationService::Impl::SetParam(NavAgentId id, float NavAgentParams::*field, float value,
                                       const char* what) {
    NavAgent* slot = FindOrComplain(id, what);
    if (slot != nullptr && AcceptLength(value, what)) {
        slot->params.*field = value;
        UpdateCrowdParams(*slot);
    }
}

NavigationService::NavigationService() : _impl(std::make_unique<Impl>()) {}
NavigationService::~NavigationService() = default;

bool NavigationService::Build(const NavGeometry& geometry, const NavSettings& settings) {
    return _impl->Install(BuildNavMeshData(geometry, settings), settings);
}

bool NavigationService::BuildCached(const NavGeometry& geometry,
                                    const std::filesystem::path& cacheFile,
                                    const NavSettings& settings) {
    return _impl->Install(LoadOrBakeNavMesh(geometry, settings, cacheFile), settings);
}

bool NavigationService::HasMesh() const {
    return _impl->mesh != nullptr;
}

const NavSettings& NavigationService::Settings() const {
    return _impl->settings;
}

std::optional<glm::vec3> NavigationService::NearestPoint(glm::vec3 point) const {
    const std::optional<MeshPoint> found = _impl->Snap(point);
    return found ? std::optional(found->position) : std::nullopt;
}

std::vector<glm::vec3> NavigationService::FindPath(glm::vec3 from, glm::vec3 to) const {
    const Impl& impl = *_impl;
    const std::optional<MeshPoint> start = impl.Snap(from);
    const std::optional<MeshPoint> goal = impl.Snap(to);
    if (!start || !goal) {
        return {};
    }
    std::vector<dtPolyRef> polys(impl.path.size());
    int count = 0;
    const dtStatus status =
        impl.query->findPath(start->ref, goal->ref, &start->position.x, &goal->position.x,
                             &impl.filter, polys.data(), &count, static_cast<int>(polys.size()));
    if (dtStatusFailed(status) || (status & DT_PARTIAL_RESULT) != 0 || count == 0 ||
        polys[static_cast<std::size_t>(count - 1)] != goal->ref) {
        return {};
    }
    std::vector<float> points(polys.size() * 3);
    int cornerCount = 0;
    if (dtStatusFailed(impl.query->findStraightPath(
            &start->position.x, &goal->position.x, polys.data(), count, points.data(), nullptr,
            nullptr, &cornerCount, static_cast<int>(polys.size())))) {
        return {};
    }
    std::vector<glm::vec3> corners;
    corners.reserve(static_cast<std::size_t>(cornerCount));
    for (int i = 0; i < cornerCount; ++i) {
        corners.push_back(ToVec(points.data() + static_cast<std::ptrdiff_t>(i) * 3));
    }
    return corners;
}

NavAgentId NavigationService::AddAgent(glm::vec3 position, const NavAgentParams& params) {
    Impl& impl = *_impl;
    if (!impl.query) {
        Log::Error("Navigation agent not added: no navigation mesh has been built");
        return {};
    }
    if (!AcceptParams(params)) {
        return {};
    }
    const std::optional<MeshPoint> at = impl.Snap(position);
    if (!at) {
        Log::Error(
            "Navigation agent not added: ({}, {}, {}) is not within {} of the navigation "
            "mesh",
            position.x, position.y, position.z, impl.settings.snapTolerance);
        return {};
    }
    // The crowd holds maxAgents, so it is what refuses an agent too many.
    const int crowdIndex = impl.AddToCrowd(*at, params);
    if (crowdIndex < 0) {
        Log::Error("Navigation agent not added: all {} agent places are taken; raise maxAgents",
                   impl.settings.maxAgents);
        return {};
    }
    return impl.agents.Add({.crowdIndex = crowdIndex, .params = params});
}

void NavigationService::RemoveAgent(NavAgentId agent) {
    NavAgent* slot = _impl->FindOrComplain(agent, "RemoveAgent");
    if (slot == nullptr) {
        return;
    }
    _impl->crowd->removeAgent(slot->crowdIndex);
    _impl->agents.Remove(agent);
}

bool NavigationService::IsValid(NavAgentId agent) const {
    return _impl->Find(agent) != nullptr;
}

int NavigationService::AgentCount() const {
    return static_cast<int>(_impl->agents.Size());
}

bool NavigationService::SetDestination(NavAgentId agent, glm::vec3 point) {
    Impl& impl = *_impl;
    NavAgent* slot = impl.FindOrComplain(agent, "SetDestination");
    if (slot == nullptr) {
        return false;
    }
    const std::optional<MeshPoint> target = impl.Snap(point);
    if (!target) {
        impl.ClearPath(*slot);
        return false;
    }
    const bool same =
        slot->walk == Walk::Moving && slot->destination.ref == target->ref &&
        glm::distance(slot->destination.position, target->position) <= kSameDestination;
    return same || impl.Plan(*slot, *target);
}

void NavigationService::ResetPath(NavAgentId agent) {
    if (NavAgent* slot = _impl->FindOrComplain(agent, "ResetPath")) {
        _impl->ClearPath(*slot);
    }
}

std::optional<glm::vec3> NavigationService::Destination(NavAgentId agent) const {
    const NavAgent* slot = _impl->Find(agent);
    if (slot == nullptr || slot->walk == Walk::Idle) {
        return std::nullopt;
    }
    return slot->destination.position;
}

bool NavigationService::HasPath(NavAgentId agent) const {
    const NavAgent* slot = _impl->Find(agent);
    return slot != nullptr && slot->walk == Walk::Moving;
}

float NavigationService::RemainingDistance(NavAgentId agent) const {
    const NavAgent* slot = _impl->Find(agent);
    if (slot == nullptr || slot->walk == Walk::Idle) {
        return 0.0f;
    }
    if (slot->walk == Walk::Arrived) {
        return glm::distance(Position(agent), slot->destination.position);
    }
    return _impl->PathLength(*slot);
}

void NavigationService::SetStopped(NavAgentId agent, bool stopped) {
    NavAgent* slot = _impl->FindOrComplain(agent, "SetStopped");
    if (slot == nullptr || slot->stopped == stopped) {
        return;
    }
    slot->stopped = stopped;
    if (stopped) {
        _impl->Halt(*slot);
    } else if (slot->walk == Walk::Moving) {
        // It may have been pushed while it stood, so the path is found anew.
        _impl->Plan(*slot, slot->destination);
    }
}

bool NavigationService::IsStopped(NavAgentId agent) const {
    const NavAgent* slot = _impl->Find(agent);
    return slot != nullptr && slot->stopped;
}

void NavigationService::SetSpeed(NavAgentId agent, float speed) {
    _impl->SetParam(agent, &NavAgentParams::speed, speed, "speed");
}

float NavigationService::Speed(NavAgentId agent) const {
    return _impl->Param(agent, &NavAgentParams::speed);
}

void NavigationService::SetAcceleration(NavAgentId agent, float acceleration) {
    _impl->SetParam(agent, &NavAgentParams::acceleration, acceleration, "acceleration");
}

float NavigationService::Acceleration(NavAgentId agent) const {
    return _impl->Param(agent, &NavAgentParams::acceleration);
}

void NavigationService::SetStoppingDistance(NavAgentId agent, float distance) {
    _impl->SetParam(agent, &NavAgentParams::stoppingDistance, distance, "stopping distance");
}

float NavigationService::StoppingDistance(NavAgentId agent) const {
    return _impl->Param(agent, &NavAgentParams::stoppingDistance);
}

glm::vec3 NavigationService::Position(NavAgentId agent) const {
    const NavAgent* slot = _impl->Find(agent);
    return slot != nullptr ? ToVec(_impl->CrowdAgent(*slot).npos) : glm::vec3(0.0f);
}

glm::vec3 NavigationService::Velocity(NavAgentId agent) const {
    const NavAgent* slot = _impl->Find(agent);
    return slot != nullptr ? ToVec(_impl->CrowdAgent(*slot).vel) : glm::vec3(0.0f);
}

bool NavigationService::Warp(NavAgentId agent, glm::vec3 position) {
    Impl& impl = *_impl;
    NavAgent* slot = impl.FindOrComplain(agent, "Warp");
    if (slot == nullptr) {
        return false;
    }
    const std::optional<MeshPoint> at = impl.Snap(position);
    if (!at) {
        return false;
    }
    // Detour has no teleport: the crowd entry is replaced, which also drops its old corridor.
    impl.crowd->removeAgent(slot->crowdIndex);
    slot->crowdIndex = impl.AddToCrowd(*at, slot->params);
    slot->holding = true;
    if (slot->walk == Walk::Idle) {
        impl.Halt(*slot);
    } else if (!impl.Plan(*slot, slot->destination)) {
        Log::Warning(
            "Navigation agent warped to ({}, {}, {}), where its destination is out of "
            "reach",
            at->position.x, at->position.y, at->position.z);
    }
    return true;
}

void NavigationService::Update(float dt) {
    Impl& impl = *_impl;
    if (!impl.crowd || dt <= 0.0f) {
        return;
    }
    impl.crowd->update(dt, nullptr);
    impl.agents.ForEach([&impl](NavAgent& slot) { impl.CheckProgress(slot); });
}

}  // namespace engine
