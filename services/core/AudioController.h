#pragma once
// The game scene's sound board: plays the world's one-shot sounds by short text ids and keeps the
// music and sound mute switches ("MusicOn" / "SoundOn" hold 1 when muted, despite their names).
//
// Until the audio device lands, a played sound is counted per id (SoundsPlayed), which is what
// headless runs and tests observe; an unknown id plays nothing and reports nothing.
#include <map>
#include <string>
#include <string_view>

#include "engine/core/Component.h"

namespace engine {
class PreferenceStore;
}

namespace farmshop {

class AudioController : public engine::Component {
public:
    explicit AudioController(engine::PreferenceStore& store) : _store(store) {}

    void Init();
    void StartSound(std::string_view id);
    void StopSounds() {}
    void MuteMusicSwitch();
    void MuteSoundsSwitch();
    bool IsMusicOn() const { return _isMusicOn; }
    bool IsSoundOn() const { return _isSoundOn; }

    // How often each id was played audibly this session.
    const std::map<std::string, int, std::less<>>& SoundsPlayed() const { return _played; }
    static bool IsKnownSound(std::string_view id);

private:
    engine::PreferenceStore& _store;
    bool _isMusicOn = true;
    bool _isSoundOn = true;
    std::map<std::string, int, std::less<>> _played;
};

}  // namespace farmshop
