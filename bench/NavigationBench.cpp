// One frame of the navigation crowd: 100 agents crossing a 100 x 100 m floor with obstacles,
// each picking a new random destination when it arrives. Time per iteration is time per frame.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/navigation/NavigationService.h"

namespace {

constexpr float kHalfSize = 50.0f;
constexpr int kAgents = 100;
constexpr float kDt = 1.0f / 60.0f;

engine::NavGeometry ObstacleField(engine::Random& rng) {
    engine::NavGeometry geometry;
    geometry.floor.AddRectangle({-kHalfSize, -kHalfSize}, {kHalfSize, kHalfSize}, 0.0f);
    for (int i = 0; i < 40; ++i) {
        geometry.obstacleBoxes.push_back(
            {.center = {rng.Range(-40.0f, 40.0f), 0.5f, rng.Range(-40.0f, 40.0f)},
             .halfExtents = {rng.Range(0.5f, 3.0f), 0.5f, rng.Range(0.5f, 3.0f)},
             .yawRadians = rng.Range(0.0f, 3.0f)});
    }
    return geometry;
}

glm::vec3 RandomPoint(engine::Random& rng) {
    return {rng.Range(-kHalfSize, kHalfSize), 0.0f, rng.Range(-kHalfSize, kHalfSize)};
}

// Random points can land inside an obstacle; those are simply drawn again.
void SendSomewhere(engine::NavigationService& navigation, engine::NavAgentId agent,
                   engine::Random& rng) {
    for (int attempt = 0; attempt < 16; ++attempt) {
        if (navigation.SetDestination(agent, RandomPoint(rng))) {
            return;
        }
    }
}

void CrowdFrame(benchmark::State& state) {
    engine::Log::SetConsoleOutput(false);
    engine::Random rng(7);
    engine::NavigationService navigation;
    if (!navigation.Build(ObstacleField(rng))) {
        state.SkipWithError("navigation mesh did not build");
        return;
    }
    std::vector<engine::NavAgentId> agents;
    while (static_cast<int>(agents.size()) < kAgents) {
        const engine::NavAgentId agent = navigation.AddAgent(RandomPoint(rng));
        if (navigation.IsValid(agent)) {
            agents.push_back(agent);
            SendSomewhere(navigation, agent, rng);
        }
    }
    double arrivals = 0;
    for (auto _ : state) {
        navigation.Update(kDt);
        for (const engine::NavAgentId agent : agents) {
            if (!navigation.HasPath(agent)) {
                ++arrivals;
                SendSomewhere(navigation, agent, rng);
            }
        }
    }
    state.counters["agents"] = kAgents;
    // Arrivals per simulated minute show that the agents keep reaching their goals.
    state.counters["arrivalsPerMinute"] =
        arrivals / (static_cast<double>(state.iterations()) * kDt / 60.0);
}
BENCHMARK(CrowdFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
