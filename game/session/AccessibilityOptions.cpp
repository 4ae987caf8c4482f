/*
 * Keeps the player's display options in memory, mirrors them to a preference store when there is
 * one, and answers what colour, length or ease to use under them. Configure loads the stored
 * values; each setter changes its field and then goes through Store, which writes, saves and
 * raises ChangedEvent. Listeners therefore read the new value.
 */
#include "game/session/AccessibilityOptions.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/storage/PreferenceStore.h"

namespace farmshop {
namespace {

// Given to GetInt as its default, so that getting it back from a key that exists shows the value
// was not a number.
constexpr int kNotANumber = std::numeric_limits<int>::min();

// Relies on UiScaleSteps being sorted, as the first and last entries serve as the limits.
int ClampUiScale(int percent) {
    return std::clamp(percent, AccessibilityOptions::UiScaleSteps.front(),
                      AccessibilityOptions::UiScaleSteps.back());
}

}  // namespace

AccessibilityOptions& AccessibilityOptions::Of(const engine::Component& component) {
    return component.GetWorld().Module<AccessibilityOptions>();
}

void AccessibilityOptions::Configure(Settings settings) {
    _settings = std::move(settings);
    ReadStored();
    // Raised after the read and even if no value differs, since the palettes may have changed too.
    ChangedEvent.Raise();
}

void AccessibilityOptions::ReadStored() {
    const engine::PreferenceStore* store = _settings.store;
    if (!store) {
        return;
    }
    // Only a stored 1 turns an option on; a missing key or any other number leaves it off.
    _colourBlindSafe = store->GetInt(ColourBlindPaletteKey, 0) == 1;
    _reducedMotion = store->GetInt(ReducedMotionKey, 0) == 1;
    _uiScalePercent = ReadStoredUiScale();
}

// Needs a store, which ReadStored has checked. A missing key is normal and gives the default
// silently; only an unreadable value is reported.
int AccessibilityOptions::ReadStoredUiScale() const {
    const engine::PreferenceStore& store = *_settings.store;
    if (!store.HasKey(UiScaleKey)) {
        return DefaultUiScalePercent;
    }
    const int stored = store.GetInt(UiScaleKey, kNotANumber);
    if (stored == kNotANumber) {
        engine::Log::Warning("The stored UI scale '{}' is not a percentage; playing at {}%",
                             engine::Log::Clipped(store.GetBytes(UiScaleKey)),
                             DefaultUiScalePercent);
        return DefaultUiScalePercent;
    }
    // Limits the range without snapping to a step: 95 stays 95, and 200 becomes 150.
    return ClampUiScale(stored);
}

void AccessibilityOptions::SetColourBlindSafe(bool enabled) {
    _colourBlindSafe = enabled;
    Store(ColourBlindPaletteKey, enabled ? 1 : 0);
}

void AccessibilityOptions::SetUiScalePercent(int percent) {
    _uiScalePercent = ClampUiScale(percent);
    Store(UiScaleKey, _uiScalePercent);
}

void AccessibilityOptions::StepUiScale(int direction) {
    // The two searches differ so that a value lying on a step moves off it. From 100, up gives 110
    // and down gives 90; from 95, up gives 100 and down gives 90.
    const auto next = std::upper_bound(UiScaleSteps.begin(), UiScaleSteps.end(), _uiScalePercent);
    const auto previous =
        std::lower_bound(UiScaleSteps.begin(), UiScaleSteps.end(), _uiScalePercent);
    if (direction > 0) {
        // At the last step the same value is set again, so it is still stored and the event still
        // raised. A direction of zero does nothing.
        SetUiScalePercent(next != UiScaleSteps.end() ? *next : UiScaleSteps.back());
    } else if (direction < 0) {
        SetUiScalePercent(previous != UiScaleSteps.begin() ? *std::prev(previous)
                                                           : UiScaleSteps.front());
    }
}

void AccessibilityOptions::SetReducedMotion(bool enabled) {
    _reducedMotion = enabled;
    Store(ReducedMotionKey, enabled ? 1 : 0);
}

// Looks the palette up on each call, so a widget must ask again after ChangedEvent to show a
// switched palette.
glm::vec4 AccessibilityOptions::CueColour(Cue cue, float alpha) const {
    const CuePalettes& palettes = _settings.palettes;
    return (_colourBlindSafe ? palettes.colourBlindSafe : palettes.standard).Colour(cue, alpha);
}

float AccessibilityOptions::MotionSeconds(float seconds) const {
    // With reduced motion, 0.3 seconds becomes 0.15.
    return _reducedMotion ? seconds * ReducedMotionTimeScale : seconds;
}

engine::Ease AccessibilityOptions::MotionEase(engine::Ease ease) const {
    if (!_reducedMotion) {
        return ease;
    }
    using engine::Ease;
    // Keeps the direction and drops the overshoot, so OutElastic becomes OutQuad. An ease not
    // named here passes through unchanged.
    switch (ease) {
        case Ease::InBack:
        case Ease::InElastic:
        case Ease::InBounce:
            return Ease::InQuad;
        case Ease::OutBack:
        case Ease::OutElastic:
        case Ease::OutBounce:
            return Ease::OutQuad;
        case Ease::InOutBack:
        case Ease::InOutElastic:
        case Ease::InOutBounce:
            return Ease::InOutQuad;
        default:
            return ease;
    }
}

// Saved at once, like the graphics quality: the player chose it.
void AccessibilityOptions::Store(std::string_view key, int value) {
    if (engine::PreferenceStore* store = _settings.store) {
        store->SetInt(key, value);
        store->SaveInBackground();
    }
    // Raised with or without a store, so an option still takes effect when it cannot be kept.
    ChangedEvent.Raise();
}

}  // namespace farmshop
