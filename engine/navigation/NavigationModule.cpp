/*
 * Steps the crowd in the world's Update phase, then has each registered NavMeshAgent follow its
 * agent.
 */
#include "engine/navigation/NavigationModule.h"

#include <algorithm>

#include "engine/navigation/NavMeshAgent.h"

namespace engine {

NavigationModule::NavigationModule(World& world)
    : _world(world), _hook(world.AddHook(FramePhase::Update, [this] { Step(); })) {}

NavigationModule::~NavigationModule() {
    // The hook's lambda captures this, so it must not outlive the module.
    _world.RemoveHook(_hook);
}

void NavigationModule::Register(NavMeshAgent& agent) {
    _agents.push_back(&agent);
}

void NavigationModule::Unregister(NavMeshAgent& agent) {
    std::erase(_agents, &agent);
}

void NavigationModule::Step() {
    // Runs first, so the components follow this frame's positions.
    _service.Update(_world.GetTime().DeltaTime());
    for (NavMeshAgent* agent : _agents) {
        agent->FollowAgent();
    }
}

}  // namespace engine
