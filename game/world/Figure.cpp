/*
 * Animates a jointed body by calculation instead of stored clips. In each drawn frame LateUpdate
 * calls Advance, which moves the eased walk, carry and clock values on, and then Pose, which
 * applies the placements that JointPlacements derives from them. Part offsets and _carryRest keep
 * the standing pose, so every frame is computed from rest and never from the previous pose.
 */
#include "game/world/Figure.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <glm/gtc/constants.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Renderer.h"

namespace farmshop {
namespace {

// Hashing the same name yields the same id as Customer::SpeedHash, so this reads what customers
// write.
const int kSpeedHash = CharacterAnimator::StringToHash("Speed");

constexpr float kStridesPerSecond = 1.6f;  // at the figure's walk speed
// Off screen a customer hurries at more than twice its pace; its legs need not keep up.
constexpr float kFastestPace = 1.6f;
constexpr float kLegSwing = glm::radians(28.0f);
constexpr float kArmSwing = glm::radians(26.0f);
constexpr float kLean = glm::radians(6.0f);
constexpr float kBob = 0.05f;  // metres, twice a stride
// Arms held forward and a little down, so the hands meet the bottom of the pile.
constexpr float kCarryReach = glm::radians(-65.0f);
constexpr float kCarrySway = glm::radians(4.0f);
constexpr float kBreath = 0.012f;  // metres
constexpr float kBreathSeconds = 4.0f;
constexpr float kLookAngle = glm::radians(40.0f);
constexpr float kLookSeconds = 10.0f;
// The idle cycle repeats after this, a multiple of both periods above; the glances fade in and
// out over it, so a standing figure looks around now and then rather than all the time.
constexpr float kIdleSeconds = 40.0f;
// How quickly the walk and the carrying pose follow the animator: most of the way in 0.3 s.
constexpr float kEaseRate = 8.0f;

const glm::vec3 kAcross{1.0f, 0.0f, 0.0f};
const glm::vec3 kUp{0.0f, 1.0f, 0.0f};

constexpr std::size_t Slot(Figure::Joint joint) {
    return static_cast<std::size_t>(joint);
}

float Wave(float seconds, float period) {
    return std::sin(glm::two_pi<float>() * seconds / period);
}

}  // namespace

// Call this while the carry point is at its standing position: Pose moves the point, and a later
// call would record a posed position as the rest.
void Figure::Configure(Settings settings) {
    _settings = std::move(settings);
    if (const CarridItemPosition* point = _settings.carryPoint.Get()) {
        _carryRest = point->GetTransform().LocalPosition();
    }
}

void Figure::SetPivot(Joint joint, glm::vec3 pivot) {
    _pivots[Slot(joint)] = pivot;
}

engine::MeshRenderer& Figure::AddPart(Joint joint, engine::MeshKind mesh, glm::vec4 colour,
                                      glm::vec3 scale, glm::vec3 offset) {
    auto& renderer = GetGameObject().AddComponent<engine::MeshRenderer>(mesh, colour);
    renderer.SetScale(scale).SetOffset(offset);
    // The offset is kept here as well because Pose overwrites the renderer's own.
    _parts.push_back({renderer, joint, offset});
    return renderer;
}

void Figure::LateUpdate() {
    if (!Drawn()) {
        return;
    }
    Advance(GetWorld().GetTime().DeltaTime());
    Pose();
}

bool Figure::Drawn() const {
    const auto* renderer = GetWorld().FindModule<engine::Renderer>();
    return renderer != nullptr && renderer->Device() != nullptr;
}

void Figure::Advance(float seconds) {
    const CharacterAnimator* animator = _settings.animator.Get();
    const Character* character = _settings.character.Get();
    const float speed = animator != nullptr ? animator->GetFloat(kSpeedHash) : 0.0f;
    // walkSpeed must be above zero. A customer hurrying at 7.0 with a walkSpeed of 2.8 has a ratio
    // of 2.5, which is cut to 1.6.
    const float pace = std::clamp(speed / _settings.walkSpeed, 0.0f, kFastestPace);
    const float carrying = character != nullptr && character->IsCarryingItem() ? 1.0f : 0.0f;
    // The exponential makes the easing independent of the frame rate: 0.3 s closes 1 - exp(-2.4),
    // about 91% of the gap, in one step or in many.
    const float ease = 1.0f - std::exp(-kEaseRate * seconds);
    // Capped at 1, so a faster pace quickens the steps without widening the swing.
    _walk += (std::min(pace, 1.0f) - _walk) * ease;
    _carry += (carrying - _carry) * ease;
    // Wrapping at a full turn is seamless, because the pose uses only the sine of _stride and the
    // cosine of its double.
    _stride = std::fmod(_stride + glm::two_pi<float>() * kStridesPerSecond * pace * seconds,
                        glm::two_pi<float>());
    _clock = std::fmod(_clock + seconds, kIdleSeconds);
}

// The shift is chosen so that the pivot itself moves by lift alone: turn * pivot + shift comes to
// pivot + lift.
Figure::Placement Figure::About(Joint joint, glm::quat turn, glm::vec3 lift) const {
    const glm::vec3 pivot = _pivots[Slot(joint)];
    return {turn, pivot + lift - turn * pivot};
}

std::array<Figure::Placement, Figure::kJointCount> Figure::JointPlacements() const {
    const float swing = std::sin(_stride) * _walk;
    const float still = 1.0f - _walk;
    const float idle = _clock + _settings.rhythm;
    // Runs from 0 to kBob and never below rest, peaking at a quarter and at three quarters of the
    // cycle.
    const float bob = kBob * _walk * 0.5f * (1.0f - std::cos(2.0f * _stride));
    const float breath = kBreath * still * Wave(idle, kBreathSeconds);
    // The 10 s glance is scaled by the 40 s wave, so it dies away around clock + rhythm = 20 and
    // 40. Walking fades it out through still.
    const float look = kLookAngle * still * Wave(idle, kLookSeconds) * Wave(idle, kIdleSeconds);
    const float carrySwing = kCarrySway * swing;
    const auto arm = [&](Joint joint, float walkSwing) {
        // Empty-handed, the arms swing against each other; at full carry both take the same pitch,
        // 65 degrees forward with up to 4 of sway, so the hands stay level under the pile.
        const float pitch = glm::mix(walkSwing, kCarryReach + carrySwing, _carry);
        return About(joint, glm::angleAxis(pitch, kAcross));
    };
    const Placement body =
        About(Joint::Body, glm::angleAxis(kLean * _walk, kAcross), {0.0f, bob + breath, 0.0f});
    // Applies the joint's own placement first and the body's second, so the pivot of a head or arm
    // follows the lean and bob.
    const auto onBody = [&body](const Placement& local) {
        return Placement{body.turn * local.turn, body(local.shift)};
    };
    std::array<Placement, kJointCount> placements;
    placements[Slot(Joint::Body)] = body;
    placements[Slot(Joint::Head)] = onBody(About(Joint::Head, glm::angleAxis(look, kUp)));
    // The signs pair each arm with the opposite leg: the left arm and the right leg turn the same
    // way.
    placements[Slot(Joint::LeftArm)] = onBody(arm(Joint::LeftArm, kArmSwing * swing));
    placements[Slot(Joint::RightArm)] = onBody(arm(Joint::RightArm, -kArmSwing * swing));
    // Legs skip onBody, which keeps the lean and the bob out of them.
    placements[Slot(Joint::LeftLeg)] =
        About(Joint::LeftLeg, glm::angleAxis(-kLegSwing * swing, kAcross));
    placements[Slot(Joint::RightLeg)] =
        About(Joint::RightLeg, glm::angleAxis(kLegSwing * swing, kAcross));
    return placements;
}

void Figure::Pose() {
    const std::array<Placement, kJointCount> placements = JointPlacements();
    for (const Part& part : _parts) {
        if (engine::MeshRenderer* renderer = part.renderer.Get()) {
            const Placement& placement = placements[Slot(part.joint)];
            renderer->SetOffset(placement(part.offset)).SetRotation(placement.turn);
        }
    }
    if (CarridItemPosition* point = _settings.carryPoint.Get()) {
        // Follows the body only, so the pile does not shake with the arms' sway.
        point->SetNewPosition(placements[Slot(Joint::Body)](_carryRest));
    }
}

}  // namespace farmshop
