/*
 * Resolves a cue and an alpha to a palette colour and writes it to the graphic on the same object.
 * Configure applies it at once; Awake subscribes Apply to option changes and OnDestroy removes
 * that subscription.
 */
#include "game/presentation/CueTint.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/session/AccessibilityOptions.h"

namespace farmshop {

CueTint& CueTint::Add(engine::Graphic& graphic, Cue cue, float alpha) {
    auto& tint = graphic.GetGameObject().AddComponent<CueTint>();
    tint.Configure({.cue = cue, .alpha = alpha});
    return tint;
}

void CueTint::Configure(Settings settings) {
    _settings = settings;
    Apply();
}

// An object built inactive wakes later: the options may have changed since Configure.
void CueTint::Awake() {
    AccessibilityOptions::Of(*this).ChangedEvent.Subscribe(this, &CueTint::Apply);
    Apply();
}

void CueTint::OnDestroy() {
    // FindModule may give null, in which case there is no event left to leave.
    if (auto* options = GetWorld().FindModule<AccessibilityOptions>()) {
        options->ChangedEvent.Unsubscribe(this, &CueTint::Apply);
    }
}

void CueTint::Apply() {
    if (auto* graphic = GetComponent<engine::Graphic>()) {
        graphic->SetColor(
            AccessibilityOptions::Of(*this).CueColour(_settings.cue, _settings.alpha));
    }
}

}  // namespace farmshop
