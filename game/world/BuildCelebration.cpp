/*
 * Animates a newly built object in two layers that change different values: the object's own scale
 * grows from 0, and a sequence then changes the offsets and scales of its mesh renderers. Squash
 * records the renderers' resting values when it is called and computes each step from them, so no
 * error builds up between frames. Play starts everything in one call; the sequence's leading
 * interval holds the squash back until the pop is over.
 */
#include "game/world/BuildCelebration.h"

#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/World.h"
#include "engine/motion/TweenSystem.h"
#include "engine/render/MeshRenderer.h"
#include "game/session/Session.h"
#include "game/world/Confetti.h"

namespace farmshop {
namespace {

// At full squash the look is this much wider and flatter.
constexpr float kSquashWidening = 0.08f;
constexpr float kSquashFlattening = 0.2f;
constexpr glm::vec3 kConfettiHeight{0.0f, 2.0f, 0.0f};

struct RestingPart {
    engine::Ref<engine::MeshRenderer> renderer;
    glm::vec3 offset;
    glm::vec3 scale;
};

// Scales every mesh part of `built` about the object's origin: 0 at rest, 1 at full squash; the
// back ease's swing below 0 stretches the look upwards for a moment.
void Squash(engine::GameObject& built) {
    std::vector<engine::MeshRenderer*> renderers;
    built.GetComponents(renderers);
    auto parts = std::make_shared<std::vector<RestingPart>>();
    for (engine::MeshRenderer* renderer : renderers) {
        parts->push_back({*renderer, renderer->Offset(), renderer->Scale()});
    }
    const auto apply = [parts](float squash) {
        // Squash 1 gives the factors (1.08, 0.8, 1.08); an overshoot to -0.1 gives (0.992, 1.02,
        // 0.992).
        const glm::vec3 factor(1.0f + kSquashWidening * squash, 1.0f - kSquashFlattening * squash,
                               1.0f + kSquashWidening * squash);
        for (const RestingPart& part : *parts) {
            if (engine::MeshRenderer* renderer = part.renderer.Get()) {
                // Offsets are scaled along with sizes, so the parts stay joined and the whole look
                // sinks towards the object's origin.
                renderer->SetOffset(part.offset * factor).SetScale(part.scale * factor);
            }
        }
    };
    engine::TweenSystem& tweens = built.GetWorld().Module<engine::TweenSystem>();
    // The getter and setter are used after this function returns, so they share the current value
    // on the heap.
    auto squash = std::make_shared<float>(0.0f);
    const auto get = [squash] { return *squash; };
    const auto set = [squash, apply](float value) {
        *squash = value;
        apply(value);
    };
    tweens.CreateSequence()
        .AppendInterval(BuildCelebration::PopSeconds)
        .Append(tweens.ToFloat(get, set, 1.0f, BuildCelebration::SquashDownSeconds)
                    .SetEase(engine::Ease::OutQuad))
        .Append(tweens.ToFloat(get, set, 0.0f, BuildCelebration::SquashUpSeconds)
                    .SetEase(engine::Ease::OutBack))
        .SetTarget(built);
}

}  // namespace

void BuildCelebration::Play(const engine::Component& site, engine::GameObject& built) {
    engine::Transform& transform = built.GetTransform();
    // Read before the scale is zeroed, because it is the pop's end value. Only x is taken, so the
    // object is expected to have a uniform scale.
    const float scale = transform.LocalScale().x;
    transform.SetLocalScale(glm::vec3(0.0f));
    engine::TweenSystem::Of(site)
        .Scale(transform, scale, PopSeconds)
        .SetEase(engine::Ease::OutBack);
    Squash(built);
    Confetti::Burst(built.GetWorld(), transform.Position() + kConfettiHeight);
    Session::StartSound(site, "build");
}

}  // namespace farmshop
