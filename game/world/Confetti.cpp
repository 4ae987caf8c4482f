/*
 * Throws a ring of spinning paper pieces and removes them when their time is up. Burst creates the
 * object and runs Throw once, which fixes each piece's velocity, spin axis and colour. From then
 * on Update recomputes every offset, turn and size from _age alone, so no error builds up from
 * frame to frame.
 */
#include "game/world/Confetti.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Material.h"

namespace farmshop {
namespace {

constexpr std::array<std::uint32_t, 5> kColours{0xFF5A5F, 0xFFC93C, 0x3DDC97, 0x4EA8FF, 0xC17BFF};
constexpr glm::vec3 kPieceSize{0.3f, 0.03f, 0.22f};
constexpr float kGravity = 8.0f;
constexpr float kSpinDegreesPerSecond = 540.0f;
constexpr float kFadeSeconds = 0.3f;  // the pieces shrink away over the burst's last moment
// Spreads the pieces evenly round the burst without a pattern the eye catches.
constexpr float kGoldenAngle = 2.39996323f;

}  // namespace

Confetti& Confetti::Burst(engine::World& world, glm::vec3 position) {
    engine::GameObject& object = world.CreateGameObject("Confetti");
    object.GetTransform().SetPosition(position);
    Confetti& confetti = object.AddComponent<Confetti>();
    confetti.Throw();
    return confetti;
}

void Confetti::Throw() {
    for (int index = 0; index < PieceCount; ++index) {
        // The half step centres each share in its slot: piece 0 gets 1/64 and piece 31 gets 63/64.
        const float share = (static_cast<float>(index) + 0.5f) / PieceCount;
        const float heading = kGoldenAngle * static_cast<float>(index);
        const float outward = 1.5f + 2.0f * share;
        const float upward = 4.5f - 2.0f * share;
        Piece& piece = _pieces[static_cast<std::size_t>(index)];
        piece.velocity = {std::cos(heading) * outward, upward, std::sin(heading) * outward};
        // The upward 1 keeps the vector from having zero length, so normalize is defined for every
        // heading.
        piece.spinAxis = glm::normalize(glm::vec3(std::sin(heading), 1.0f, std::cos(heading)));
        const std::uint32_t colour = kColours[static_cast<std::size_t>(index) % kColours.size()];
        piece.renderer = GetGameObject().AddComponent<engine::MeshRenderer>(
            engine::MeshKind::Box, engine::ColourFromHex(colour));
        piece.renderer.Get()->SetScale(kPieceSize);
    }
}

glm::vec3 Confetti::PieceOffset(int index) const {
    const glm::vec3 velocity = _pieces[static_cast<std::size_t>(index)].velocity;
    return velocity * _age - glm::vec3(0.0f, 0.5f * kGravity * _age * _age, 0.0f);
}

void Confetti::Update() {
    _age += GetWorld().GetTime().DeltaTime();
    // Returning here keeps Place from seeing an age past LifeSeconds, where its size factor would
    // turn negative.
    if (_age >= LifeSeconds) {
        GetWorld().Destroy(GetGameObject());
        return;
    }
    Place();
}

void Confetti::Place() {
    const float angle = glm::radians(kSpinDegreesPerSecond) * _age;
    // Full size until 0.9 s, then a linear shrink: at 1.05 s the factor is 0.15 / 0.3 = 0.5.
    const glm::vec3 size = kPieceSize * std::min(1.0f, (LifeSeconds - _age) / kFadeSeconds);
    for (int index = 0; index < PieceCount; ++index) {
        const Piece& piece = _pieces[static_cast<std::size_t>(index)];
        if (engine::MeshRenderer* renderer = piece.renderer.Get()) {
            renderer->SetOffset(PieceOffset(index));
            renderer->SetRotation(glm::angleAxis(angle, piece.spinAxis));
            renderer->SetScale(size);
        }
    }
}

}  // namespace farmshop
