#pragma once
// The framework settings screen's switches: music, sound effects and vibrations, each stored in
// the preference store as 1 or 0 (absent counts as on).
//
//   SettingsService settings(audioService, prefs);
//   settings.PostInitialize();                 // applies the effects switch to the mixer
//   settings.SetSfxEnabled(false);             // effects volume 0, stored "SfxEnabled" = 0
//
// The effects switch acts through the audio service's effects volume: on gives back the volume
// the service had when this object was made, off sets 0. The music switch only raises
// MusicEnabledChanged; MusicPlayer pauses and resumes on it. Trap: setters write the store
// without saving it; the next save of the store takes them to the disk.
#include <string_view>

#include "engine/core/Event.h"

namespace engine {
class PreferenceStore;
}

namespace farmshop {

class AudioService;

class SettingsService {
public:
    static constexpr std::string_view MusicEnabledKey = "MusicEnabled";
    static constexpr std::string_view SfxEnabledKey = "SfxEnabled";
    static constexpr std::string_view VibrationsEnabledKey = "VibrationsEnabled";

    SettingsService(AudioService& audioService, engine::PreferenceStore& store);

    void PostInitialize();

    bool MusicEnabled() const { return Read(MusicEnabledKey); }
    void SetMusicEnabled(bool enabled);
    bool SfxEnabled() const { return Read(SfxEnabledKey); }
    void SetSfxEnabled(bool enabled);
    bool VibrationsEnabled() const { return Read(VibrationsEnabledKey); }
    void SetVibrationsEnabled(bool enabled);

    engine::Event<bool> MusicEnabledChanged;

private:
    bool Read(std::string_view key) const;
    void Write(std::string_view key, bool enabled);
    void ApplySfxVolume();

    AudioService& _audioService;
    engine::PreferenceStore& _store;
    float _startSfxVolume;
};

}  // namespace farmshop
