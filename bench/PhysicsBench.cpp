// One physics step of a busy map: 1,000 characters and 500 trigger zones (boxes, some turned,
// and spheres) scattered over 200 x 200 m. Time per iteration is time per fixed step.
// "Still" keeps everyone in place (every contact stays); "Walking" moves every character
// first, so contacts begin and end as in play (the time includes the 1,000 position writes).
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

namespace {

constexpr float kHalfSize = 100.0f;
constexpr int kCharacters = 1000;
constexpr int kTriggers = 500;

// Stands in for a character that routes its contacts to spots.
class ContactCounter : public engine::Component {
public:
    void OnTriggerEnter(engine::Collider&) override { ++events; }
    void OnTriggerStay(engine::Collider&) override { ++events; }
    void OnTriggerExit(engine::Collider&) override { ++events; }
    std::int64_t events = 0;
};

struct Walker {
    engine::Transform* transform;
    glm::vec3 velocity;
};

glm::vec3 RandomPoint(engine::Random& rng) {
    return {rng.Range(-kHalfSize, kHalfSize), 0.0f, rng.Range(-kHalfSize, kHalfSize)};
}

void BuildMap(engine::World& world, engine::Random& rng, std::vector<Walker>& walkers) {
    for (int i = 0; i < kTriggers; ++i) {
        engine::GameObject& zone = world.CreateGameObject("Zone");
        zone.GetTransform().SetPosition(RandomPoint(rng));
        if (i % 3 == 0) {
            zone.AddComponent<engine::SphereCollider>(glm::vec3(0, 1, 0), rng.Range(1.0f, 2.0f))
                .SetIsTrigger(true);
        } else {
            zone.GetTransform().SetEulerAngles({0, i % 2 == 0 ? rng.Range(0.0f, 90.0f) : 0.0f, 0});
            const glm::vec3 size{rng.Range(2.0f, 4.0f), 1.0f, rng.Range(2.0f, 4.0f)};
            zone.AddComponent<engine::BoxCollider>(glm::vec3(0, 0.5f, 0), size).SetIsTrigger(true);
        }
    }
    for (int i = 0; i < kCharacters; ++i) {
        engine::GameObject& character = world.CreateGameObject("Character");
        character.GetTransform().SetPosition(RandomPoint(rng));
        character.AddComponent<engine::CharacterController>().SetCenter({0, 1, 0});
        character.AddComponent<ContactCounter>();
        const float angle = rng.Range(0.0f, 6.2831853f);
        walkers.push_back(
            {&character.GetTransform(), glm::vec3(std::cos(angle), 0.0f, std::sin(angle)) * 3.5f});
    }
}

// Walk one fixed step; bounce off the map's edge.
void Walk(std::vector<Walker>& walkers, float dt) {
    for (Walker& walker : walkers) {
        glm::vec3 p = walker.transform->Position() + walker.velocity * dt;
        for (int axis : {0, 2}) {
            if (p[axis] < -kHalfSize || p[axis] > kHalfSize) {
                walker.velocity[axis] = -walker.velocity[axis];
            }
        }
        walker.transform->SetPosition(p);
    }
}

void PhysicsStep(benchmark::State& state, bool walking) {
    engine::Log::SetConsoleOutput(false);
    engine::Random rng(11);
    engine::World world;
    engine::PhysicsWorld& physics = world.Module<engine::PhysicsWorld>();
    std::vector<Walker> walkers;
    BuildMap(world, rng, walkers);
    const float dt = world.GetTime().FixedDeltaTime();
    for (int warmUp = 0; warmUp < 50; ++warmUp) {
        Walk(walkers, dt);
        physics.Step();
    }
    double contacts = 0;
    for (auto _ : state) {
        if (walking) {
            Walk(walkers, dt);
        }
        physics.Step();
        contacts += static_cast<double>(physics.ContactCount());
    }
    state.counters["contacts"] = benchmark::Counter(contacts, benchmark::Counter::kAvgIterations);
}

void PhysicsStepStill(benchmark::State& state) {
    PhysicsStep(state, false);
}
void PhysicsStepWalking(benchmark::State& state) {
    PhysicsStep(state, true);
}

}  // namespace

BENCHMARK(PhysicsStepStill)->Unit(benchmark::kMicrosecond);
BENCHMARK(PhysicsStepWalking)->Unit(benchmark::kMicrosecond);
