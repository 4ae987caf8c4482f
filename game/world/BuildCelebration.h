#pragma once

namespace engine {
class Component;
class GameObject;
}  // namespace engine

namespace farmshop {

// What a finished build shows and plays: its built look pops up from nothing to its own scale
// with a back ease, then squashes down and springs back up, confetti bursts over it and the
// "build" sound plays.
//
//   BuildCelebration::Play(*this, builtContainer);   // from the site, once paid for
//
// The squash moves the look's mesh parts only, never the object's scale, so the colliders on the
// built object keep the same sizes through it as through the pop.
namespace BuildCelebration {

inline constexpr float PopSeconds = 0.3f;
inline constexpr float SquashDownSeconds = 0.08f;
inline constexpr float SquashUpSeconds = 0.35f;

void Play(const engine::Component& site, engine::GameObject& built);

}  // namespace BuildCelebration

}  // namespace farmshop
