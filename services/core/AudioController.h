#pragma once
// The game scene's sound board: plays the world's one-shot sounds by short text ids on one sound
// source, holds the background music source, and keeps the music and sound mute switches
// ("MusicOn" / "SoundOn" hold 1 when muted, despite their names), each saved to the disk as it
// is switched.
//
//   auto& audio = session.AddComponent<AudioController>(prefs);      // the world's audio system
//   audio.Configure({.fadeSpeed = 1.0f, .maxMusicVolume = 0.5f,
//                    .gamePlayBGM = bank.music, .sounds = bank.sounds});
//   audio.Init();                       // by the game session: mute switches, music fades in
//   audio.StartSound("cCoin");          // one of the "cCoin" variants, over earlier sounds
//
// Ids are matched exactly against the fixed table of the game's sounds; an unknown id plays
// nothing and reports nothing. An id with several clips draws one at random on every call, from
// the controller's own generator so sounds never shift the game's random sequence. A muted sound
// source plays silently. SoundsPlayed() counts, per id, the sounds asked for while sound was on
// (with or without a clip): headless runs and tests read it. Both sources play outside the
// mixer's groups unless their output group is set.
#include <map>
#include <string>
#include <string_view>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Random.h"
#include "services/core/SoundBank.h"

namespace engine {
class AudioSystem;
class PreferenceStore;
}  // namespace engine

namespace farmshop {

class AudioController : public engine::Component {
public:
    struct Settings {
        float fadeSpeed = 1.0f;       // seconds of a music volume fade
        float maxMusicVolume = 1.0f;  // the music's volume once faded in
        engine::ClipPtr gamePlayBGM;
        SoundClips sounds;  // sound id -> its clip, or its variants
    };

    // On the audio system of the current world.
    explicit AudioController(engine::PreferenceStore& store);
    AudioController(engine::PreferenceStore& store, engine::AudioSystem& audio);

    void Configure(Settings settings);

    void Init();
    void StartMusic();
    void MuteMusicSwitch();
    void MuteSoundsSwitch();
    void AdjustMusicVolume(float to);
    void AdjustSoundVolume(float to);
    void StartSound(std::string_view id);
    void StopSounds() { soundSource.Stop(); }
    bool IsMusicOn() const { return !musicSource.Mute(); }
    bool IsSoundOn() const { return !soundSource.Mute(); }

    engine::AudioSource& MusicSource() { return musicSource; }
    engine::AudioSource& SoundSource() { return soundSource; }
    const std::map<std::string, int, std::less<>>& SoundsPlayed() const { return _played; }
    static bool IsKnownSound(std::string_view id);

private:
    engine::ClipPtr PickClip(std::string_view id);

    engine::PreferenceStore& _store;
    Settings _settings;
    engine::AudioSource musicSource;
    engine::AudioSource soundSource;
    engine::Random _clipRandom;
    std::map<std::string, int, std::less<>> _played;
};

}  // namespace farmshop
