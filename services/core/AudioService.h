#pragma once
// The framework's player for music and sound effects, over the engine's audio sources and mixer.
//
//   AudioService audio(world.Module<engine::AudioSystem>(), config);
//   AudioId music = audio.PlayMusic(tune, 1.0f, {}, {}, true, true);   // default fades
//   audio.PlayRandomPitchSfx(coin, false, false, false, 1.0f, 0.0f, 0.0f);
//   audio.SfxVolume();                                                 // linear 0..1
//
// Every clip becomes an Audio entry in one of two registries, music (mixer group "MasterMusic")
// and sound effects ("MasterSFX"). Each frame (a world hook in the Update phase) every entry's
// fade is stepped and entries that neither play nor are paused are removed at the end of the
// step: their AudioFinished is raised and their source goes back to a pool for the next entry.
// Starting music cross-fades: every other playing music fades out, and asking for the music that
// is already playing fades it out. When a scene replaces the loaded ones, sound effects that
// were not prepared as persistent are removed.
//
// Volumes are linear 0..1 over the mixer's decibel parameters "MasterVolume", "MusicVolume" and
// "SFXVolume", converted with natural logarithms (a linear 0.5 is about -13.86 dB) and 0 as -144.
// Traps: a prepared entry that is not played is removed at the next frame; a registry that
// holds 120 entries while the pool is empty refuses new clips (the empty id comes back); the
// service must be destroyed before its world.
#include <memory>
#include <optional>
#include <set>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Event.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "services/core/Audio.h"
#include "services/core/AudioId.h"
#include "services/core/AudioServiceConfig.h"

namespace engine {
class AudioSystem;
class AudioMixer;
class AudioMixerGroup;
}  // namespace engine

namespace farmshop {

class AudioService {
public:
    static constexpr std::size_t MaxAudiosPerRegistry = 120;

    AudioService(engine::AudioSystem& audio, AudioServiceConfig config);
    ~AudioService();
    AudioService(const AudioService&) = delete;
    AudioService& operator=(const AudioService&) = delete;

    float GlobalVolume() const { return GetVolume("MasterVolume"); }
    void SetGlobalVolume(float volume) { SetVolume("MasterVolume", volume); }
    float MusicVolume() const { return GetVolume("MusicVolume"); }
    void SetMusicVolume(float volume) { SetVolume("MusicVolume", volume); }
    float SfxVolume() const { return GetVolume("SFXVolume"); }
    void SetSfxVolume(float volume) { SetVolume("SFXVolume", volume); }
    static float DecibelToLinear(float decibels);
    static float LinearToDecibel(float linear);

    AudioId PrepareMusic(engine::ClipPtr clip, float volume = 1.0f,
                         std::optional<float> fadeInSeconds = {},
                         std::optional<float> fadeOutSeconds = {}, bool ignoreDuplicateAudio = true,
                         bool loop = true);
    void PlayMusic(AudioId id);
    AudioId PlayMusic(engine::ClipPtr clip, float volume = 1.0f,
                      std::optional<float> fadeInSeconds = {},
                      std::optional<float> fadeOutSeconds = {}, bool ignoreDuplicateAudio = true,
                      bool loop = true);

    AudioId PrepareSound(engine::ClipPtr clip, bool loop = false, bool ignoreDuplicateAudio = false,
                         bool persist = false, std::optional<float> minPitch = {},
                         std::optional<float> maxPitch = {}, float volume = 1.0f,
                         float fadeInSeconds = 0.0f, float fadeOutSeconds = 0.0f);
    AudioId PlaySfx(engine::ClipPtr clip, bool loop = false, bool ignoreDuplicateAudio = false,
                    bool persist = false, std::optional<float> minPitch = {},
                    std::optional<float> maxPitch = {}, float volume = 1.0f,
                    float fadeInSeconds = 0.0f, float fadeOutSeconds = 0.0f);
    void PlaySfx(AudioId id);
    AudioId PrepareRandomPitchSfx(engine::ClipPtr clip, bool loop = false,
                                  bool ignoreDuplicateAudio = false, bool persist = false,
                                  float volume = 1.0f, float fadeInSeconds = 0.0f,
                                  float fadeOutSeconds = 0.0f);
    AudioId PlayRandomPitchSfx(engine::ClipPtr clip, bool loop = false,
                               bool ignoreDuplicateAudio = false, bool persist = false,
                               float volume = 1.0f, float fadeInSeconds = 0.0f,
                               float fadeOutSeconds = 0.0f);
    // Uniform between the configuration's _minRandomPitch and _maxRandomPitch.
    float RandomPitch() const;

    std::shared_ptr<Audio> GetMusic(AudioId id) const { return Find(_musicAudios, id); }
    std::shared_ptr<Audio> GetSfx(AudioId id) const { return Find(_sfxAudio, id); }

    void StopAll();
    void StopAllMusic();
    void StopAllSfx();
    void PauseAll();
    void PauseAllMusic();
    void PauseAllSfx();
    void ResumeAll();
    void ResumeAllMusic();
    void ResumeAllSfx();

    std::size_t PooledSourceCount() const { return _audioSourcePool.size(); }

private:
    enum class Registry { Music, Sfx };
    using Audios = std::vector<std::shared_ptr<Audio>>;

    static std::shared_ptr<Audio> Find(const Audios& audios, AudioId id);
    Audios& Entries(Registry registry) {
        return registry == Registry::Music ? _musicAudios : _sfxAudio;
    }
    float GetVolume(std::string_view parameter) const;
    void SetVolume(std::string_view parameter, float volume);
    const engine::AudioMixerGroup* TakeGroup(std::string_view name) const;
    AudioId NewId();
    AudioId Prepare(Registry registry, const engine::AudioMixerGroup* group, engine::ClipPtr clip,
                    bool loop, bool ignoreDuplicateAudio, float pitch, float volume,
                    float fadeInSeconds, float fadeOutSeconds);
    std::unique_ptr<engine::AudioSource> TakeSource(const Audios& audios);
    void OnSceneLoaded(engine::Scene& scene);
    void Update();
    void UpdateRegistry(Registry registry, float unscaledSeconds);
    void RemovePending();

    engine::AudioSystem& _audio;
    AudioServiceConfig _config;
    Audios _musicAudios;
    Audios _sfxAudio;
    std::set<AudioId> _sfxPersistantAudio;
    std::vector<std::unique_ptr<engine::AudioSource>> _audioSourcePool;
    std::vector<std::pair<Registry, AudioId>> _audioPendingDestroy;
    const engine::AudioMixerGroup* _musicMixerGroup = nullptr;
    const engine::AudioMixerGroup* _sfxMixerGroup = nullptr;
    engine::Random _idRandom;
    engine::World::HookId _hook = 0;
    engine::SubscriptionId _sceneLoaded = 0;
};

}  // namespace farmshop
