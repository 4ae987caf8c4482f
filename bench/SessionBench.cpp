// One frame of a game scene with 50 walking characters and 100 interactive spots.
#include <benchmark/benchmark.h>

#include <cmath>

#include "engine/core/World.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "game/world/Character.h"
#include "game/world/InteractiveSpot.h"

namespace {

// A worker that walks a circle through the spots and carries nothing.
class Walker : public farmshop::Character {
public:
    // The phase is the walker's starting angle in radians, matching the position its object is
    // given below.
    explicit Walker(float phase) : _phase(phase) { SetInteractionSpeed(0.8f); }
    bool CanInteract() const override { return true; }
    int CarryCapacity() const override { return 0; }

protected:
    void Update() override {
        // The angle grows by 0.2 radians a second, so on the circle of radius 20 the target moves
        // at 4 units a second.
        _phase += GetWorld().GetTime().DeltaTime() * 0.2f;
        const glm::vec3 target{std::cos(_phase) * 20.0f, 0.0f, std::sin(_phase) * 20.0f};
        // Move gets the whole gap to the target rather than one frame's step, so a walker that was
        // held back tries to catch up on the next frame.
        _controller->Move(target - GetTransform().Position());
    }
    void Start() override {
        _controller = GetGameObject().GetComponent<engine::CharacterController>();
    }

private:
    float _phase;
    engine::CharacterController* _controller = nullptr;
};

class BenchSpot : public farmshop::InteractiveSpot {};

void BM_SceneFrame50Characters100Spots(benchmark::State& state) {
    engine::World world;
    for (int i = 0; i < 100; ++i) {
        // A hundred steps of 0.0628 radians make 6.28, almost exactly one full circle.
        // Neighbouring spots are about 1.26 units apart, less than the 1.5 given for their boxes,
        // so neighbouring triggers overlap.
        const float angle = static_cast<float>(i) * 0.0628f;
        engine::GameObject& object = world.CreateGameObject("Spot");
        object.GetTransform().SetPosition({std::cos(angle) * 20.0f, 0.0f, std::sin(angle) * 20.0f});
        object.AddComponent<engine::BoxCollider>(glm::vec3(0.0f), glm::vec3(1.5f, 0.5f, 1.5f))
            .SetIsTrigger(true);
        object.AddComponent<BenchSpot>();
    }
    for (int i = 0; i < 50; ++i) {
        // Twice the step of the spots, so walker i starts on spot 2i: walker 10 and spot 20 both
        // stand at 1.256 radians.
        const float phase = static_cast<float>(i) * 0.1256f;
        engine::GameObject& object = world.CreateGameObject("Walker");
        object.GetTransform().SetPosition({std::cos(phase) * 20.0f, 0.0f, std::sin(phase) * 20.0f});
        object.AddComponent<engine::CharacterController>();
        object.AddComponent<Walker>(phase);
    }
    // Two simulated seconds run first, which keeps the walkers' Start calls out of the timed loop.
    for (int i = 0; i < 120; ++i) {
        world.Tick(1.0f / 60.0f);
    }
    for (auto _ : state) {
        world.Tick(1.0f / 60.0f);
    }
}
BENCHMARK(BM_SceneFrame50Characters100Spots)->Unit(benchmark::kMicrosecond);

}  // namespace
