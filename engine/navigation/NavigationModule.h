#pragma once
// The world's navigation: one NavigationService per World, stepped once a frame, and the
// NavMeshAgent components that ride on it.
//
//   NavigationService& navigation = world.Module<NavigationModule>().Service();
//   navigation.Build(geometry);                  // at scene load, before agents are enabled
//
// Each frame, after every component's Update and before LateUpdate, the crowd steps by the
// scaled frame time and every enabled NavMeshAgent's transform is moved to its agent. So Update
// reads last frame's positions and LateUpdate this frame's. Trap: rebuilding the mesh removes
// every agent; disable and re-enable the NavMeshAgents to place them on the new mesh.
#include <vector>

#include "engine/core/World.h"
#include "engine/navigation/NavigationService.h"

namespace engine {

class NavMeshAgent;

class NavigationModule final : public WorldModule {
public:
    explicit NavigationModule(World& world);
    ~NavigationModule() override;

    NavigationService& Service() { return _service; }

private:
    friend class NavMeshAgent;
    void Register(NavMeshAgent& agent);
    void Unregister(NavMeshAgent& agent);
    void Step();

    World& _world;
    World::HookId _hook;
    NavigationService _service;
    std::vector<NavMeshAgent*> _agents;
};

}  // namespace engine
