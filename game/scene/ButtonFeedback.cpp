/*
 * Walks the buttons under a screen and attaches a sound player and a haptic player to each,
 * configured to fire on a click. Both services must resolve before anything is attached, while the
 * sound bank is optional. Call it once per screen, as it doesn't look for players attached
 * earlier.
 */
#include "game/scene/ButtonFeedback.h"

#include "engine/core/GameObject.h"
#include "engine/core/LifetimeScope.h"
#include "engine/core/World.h"
#include "engine/haptics/Haptics.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "services/core/AudioService.h"
#include "services/core/HapticPlayer.h"
#include "services/core/SettingsService.h"
#include "services/core/SoundBank.h"
#include "services/core/SoundPlayer.h"

namespace farmshop {

void AddButtonFeedback(engine::RectTransform& screen, engine::LifetimeScope& scope,
                       const SoundBank* sounds) {
    AudioService* audio = scope.TryResolve<AudioService>();
    SettingsService* settings = scope.TryResolve<SettingsService>();
    if (audio == nullptr || settings == nullptr) {
        return;
    }
    engine::Haptics& haptics = screen.GetWorld().Module<engine::Haptics>();
    const engine::ClipPtr click = sounds != nullptr ? sounds->Clip("gButton") : nullptr;
    for (engine::Button* button :
         screen.GetGameObject().GetComponentsInChildren<engine::Button>(true)) {
        engine::GameObject& object = button->GetGameObject();
        // With no bank, or no clip under this name, the button gets no sound player but still
        // vibrates.
        if (click) {
            object.AddComponent<SoundPlayer>(*audio).Configure(
                {.audioClip = click, .playOnButtonClick = true});
        }
        object.AddComponent<HapticPlayer>(*settings, haptics)
            .Configure({.hapticType = HapticType::Preset,
                        .presetType = engine::HapticPreset::Selection,
                        .playOnButtonClick = true});
    }
}

}  // namespace farmshop
