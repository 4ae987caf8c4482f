#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/MeshRenderer.h"
#include "game/world/CarridItemPosition.h"
#include "game/world/Character.h"
#include "game/world/CharacterAnimator.h"

namespace farmshop {

// A character's body: coloured parts hung on joints (hips, neck, shoulders), posed in every drawn
// frame from the character's animator. Walking, the legs and arms swing with "Speed" and the body
// bobs in step; standing, it breathes and now and then looks around; carrying, it holds its arms
// out under the pile, and the carry point rides with the chest.
//
//   Figure& figure = object.AddComponent<Figure>();                // the look builds the body
//   figure.SetPivot(Figure::Joint::LeftLeg, {-0.12f, 0.78f, 0.0f});
//   figure.AddPart(Figure::Joint::LeftLeg, MeshKind::RoundedBox, colour, scale, offset);
//   figure.Configure({.animator = animator, .character = character, .walkSpeed = 2.8f});
//
// A part's offset is that of the standing pose, in the object's space; its joint turns
// it about the joint's pivot. The head and arms ride on the body; the legs do not bob.
// Traps: it poses only while a render device draws its world, so a headless run leaves every part
// and the carry point where the builders put them, and it only reads the character, never changes
// it: the simulation is the same with or without a window.
class Figure : public engine::Component {
public:
    enum class Joint : std::uint8_t { Body, Head, LeftArm, RightArm, LeftLeg, RightLeg, Count };
    static constexpr std::size_t kJointCount = static_cast<std::size_t>(Joint::Count);

    struct Settings {
        engine::Ref<CharacterAnimator> animator;  // its "Speed" drives the walk
        engine::Ref<Character> character;         // carrying sets the arms' pose
        engine::Ref<CarridItemPosition> carryPoint;
        // The "Speed" of a full stride: the player writes its stick's deflection, the others
        // their speed in metres per second.
        float walkSpeed = 1.0f;
        // Seconds its idle runs ahead of others', so a queue does not breathe as one.
        float rhythm = 0.0f;
    };

    void Configure(Settings settings);

    void SetPivot(Joint joint, glm::vec3 pivot);
    engine::MeshRenderer& AddPart(Joint joint, engine::MeshKind mesh, glm::vec4 colour,
                                  glm::vec3 scale, glm::vec3 offset);

    // How far into the walk it is: 0 standing, 1 in full stride; eases in and out.
    float Walk() const { return _walk; }
    // How far its arms are out for carrying, 0 to 1; eases in and out.
    float Carry() const { return _carry; }

protected:
    void LateUpdate() override;

private:
    // A turn about the object's origin, then a shift: where a standing-pose point goes.
    struct Placement {
        glm::quat turn{1.0f, 0.0f, 0.0f, 0.0f};
        glm::vec3 shift{0.0f};

        glm::vec3 operator()(glm::vec3 point) const { return turn * point + shift; }
    };
    struct Part {
        engine::Ref<engine::MeshRenderer> renderer;
        Joint joint = Joint::Body;
        glm::vec3 offset{0.0f};
    };

    bool Drawn() const;
    void Advance(float seconds);
    std::array<Placement, kJointCount> JointPlacements() const;
    Placement About(Joint joint, glm::quat turn, glm::vec3 lift = glm::vec3(0.0f)) const;
    void Pose();

    Settings _settings;
    std::array<glm::vec3, kJointCount> _pivots{};
    std::vector<Part> _parts;
    glm::vec3 _carryRest{0.0f};
    float _stride = 0.0f;  // radians through the walk cycle
    float _walk = 0.0f;
    float _carry = 0.0f;
    float _clock = 0.0f;  // seconds through the idle cycle
};

}  // namespace farmshop
