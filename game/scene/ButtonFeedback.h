#pragma once
// Gives every button under a screen a click sound and a light tap of vibration, through the
// framework's sound and haptic players (so the settings' effects and vibration switches govern
// them). Buttons made later, with rows that popups add as they fill, go without.
namespace engine {
class LifetimeScope;
class RectTransform;
}  // namespace engine

namespace farmshop {

struct SoundBank;

// Does nothing when the scope has no audio or settings service.
void AddButtonFeedback(engine::RectTransform& screen, engine::LifetimeScope& scope,
                       const SoundBank* sounds);

}  // namespace farmshop
