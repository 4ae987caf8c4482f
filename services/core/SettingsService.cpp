/*
 * Each switch is read from the preference store on demand, with no copy kept here. Setters write
 * first and act afterwards, so a listener or ApplySfxVolume that reads the switch sees the new
 * value.
 */
#include "services/core/SettingsService.h"

#include "engine/storage/PreferenceStore.h"
#include "services/core/AudioService.h"

namespace farmshop {

// The effects volume is captured before ApplySfxVolume can set it to 0; otherwise switching on
// would restore silence.
SettingsService::SettingsService(AudioService& audioService, engine::PreferenceStore& store)
    : _audioService(audioService), _store(store), _startSfxVolume(audioService.SfxVolume()) {}

void SettingsService::PostInitialize() {
    ApplySfxVolume();
}

bool SettingsService::Read(std::string_view key) const {
    // Any stored number other than 1 counts as off.
    return _store.GetInt(key, 1) == 1;
}

void SettingsService::Write(std::string_view key, bool enabled) {
    _store.SetInt(key, enabled ? 1 : 0);
}

void SettingsService::SetMusicEnabled(bool enabled) {
    Write(MusicEnabledKey, enabled);
    MusicEnabledChanged.Raise(enabled);
}

void SettingsService::SetSfxEnabled(bool enabled) {
    Write(SfxEnabledKey, enabled);
    ApplySfxVolume();
}

void SettingsService::SetVibrationsEnabled(bool enabled) {
    Write(VibrationsEnabledKey, enabled);
}

void SettingsService::ApplySfxVolume() {
    _audioService.SetSfxVolume(SfxEnabled() ? _startSfxVolume : 0.0f);
}

}  // namespace farmshop
