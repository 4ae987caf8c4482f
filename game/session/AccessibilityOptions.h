#pragma once
// The player's accessibility options, one set per world: the colour-blind-safe palette of the
// meaning cues, the size of the HUD and popups, and reduced motion. Kept in the preference store
// and read again at every scene build, so a change holds at once and at the next start.
//
//   AccessibilityOptions& options = AccessibilityOptions::Of(component);
//   image.SetColor(options.CueColour(Cue::Progress));
//   options.ChangedEvent.Subscribe(this, &MyWidget::OnOptionsChanged);
//   tweens.Scale(panel, 1.0f, options.MotionSeconds(0.3f))
//       .SetEase(options.MotionEase(engine::Ease::OutBack));
//
// Reduced motion is for players whom movement on screen unsettles: UI animations run at half
// their length without overshooting eases, and shakes, bounces and the tutorial arrow's bob stop.
// The UI scale is a percentage in steps from 80 to 150; a stored number outside that range is
// clamped, a stored value that is no number is reported and the scale stays at 100.
// Traps: without Configure the options are the defaults (standard palette, 100%, full motion)
// and changes are not kept; a widget that subscribes must unsubscribe before it dies.
#include <array>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/core/World.h"
#include "engine/motion/Ease.h"
#include "game/session/CuePalette.h"

namespace engine {
class Component;
class PreferenceStore;
}  // namespace engine

namespace farmshop {

class AccessibilityOptions final : public engine::WorldModule {
public:
    static constexpr std::string_view ColourBlindPaletteKey = "ColourBlindPalette";
    static constexpr std::string_view UiScaleKey = "UiScalePercent";
    static constexpr std::string_view ReducedMotionKey = "ReducedMotion";
    static constexpr int DefaultUiScalePercent = 100;
    static constexpr std::array<int, 6> UiScaleSteps{80, 90, 100, 110, 125, 150};
    static constexpr float ReducedMotionTimeScale = 0.5f;

    struct Settings {
        engine::PreferenceStore* store = nullptr;  // outlives the world's scenes
        CuePalettes palettes;
    };

    explicit AccessibilityOptions(engine::World& /*world*/) {}
    static AccessibilityOptions& Of(const engine::Component& component);

    // Takes the store and palettes and reads the stored options.
    void Configure(Settings settings);

    bool ColourBlindSafe() const { return _colourBlindSafe; }
    void SetColourBlindSafe(bool enabled);
    int UiScalePercent() const { return _uiScalePercent; }
    float UiScale() const { return static_cast<float>(_uiScalePercent) / 100.0f; }
    // Clamped to the steps' range.
    void SetUiScalePercent(int percent);
    // The next or previous step from the current scale, staying at the ends.
    void StepUiScale(int direction);
    bool ReducedMotion() const { return _reducedMotion; }
    void SetReducedMotion(bool enabled);

    glm::vec4 CueColour(Cue cue, float alpha = 1.0f) const;
    // A UI animation's length under the current motion setting.
    float MotionSeconds(float seconds) const;
    // A UI animation's ease: under reduced motion an overshooting one (back, elastic, bounce)
    // becomes the plain quadratic of the same direction.
    engine::Ease MotionEase(engine::Ease ease) const;

    engine::Event<> ChangedEvent;

private:
    void ReadStored();
    int ReadStoredUiScale() const;
    void Store(std::string_view key, int value);

    Settings _settings;
    bool _colourBlindSafe = false;
    int _uiScalePercent = DefaultUiScalePercent;
    bool _reducedMotion = false;
};

}  // namespace farmshop
