/*
 * Turns clips into playable entries, each with an id and a source, and drives them from
 * preparation to removal. Prepare builds an entry in the music or the sound registry, PlayMusic
 * and PlaySfx start it by id, and the per-frame step advances it and queues it for removal once it
 * neither plays nor is paused. Entries leave a registry only in RemovePending, which feeds their
 * sources into one pool shared by both registries. Queued removals and callers refer to entries by
 * id, so an entry that is already gone is simply not found.
 */
#include "services/core/AudioService.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"

namespace farmshop {
namespace {

// The floor of the scale: LinearToDecibel writes it for 0, and DecibelToLinear reads it or
// anything lower as 0.
constexpr float kSilentDecibels = -144.0f;
// The seed is fixed, so every service hands out the same sequence of ids, and its own generator
// leaves the global random sequence untouched.
constexpr std::uint64_t kIdSeed = 0xa0d10u;

// The two draws are separate statements, which fixes their order: draws of 1 and then 2 give
// 0x0000000100000002. The first is widened to 64 bits before it is shifted.
std::uint64_t Next64(engine::Random& random) {
    const std::uint64_t high = random.NextUInt();
    return (high << 32) | random.NextUInt();
}

}  // namespace

AudioService::AudioService(engine::AudioSystem& audio, AudioServiceConfig config)
    : _audio(audio), _config(config), _idRandom(kIdSeed) {
    // Must be settled before the groups are taken, because TakeGroup searches the mixer held in
    // _config.
    if (_config._audioMixer == nullptr) {
        _config._audioMixer = &audio.Mixer();
    }
    _musicMixerGroup = TakeGroup("MasterMusic");
    _sfxMixerGroup = TakeGroup("MasterSFX");
    // Room for both registries at 120 entries each, 240 in all; this is a starting capacity, not a
    // limit.
    _audioPendingDestroy.reserve(2 * MaxAudiosPerRegistry);
    engine::World& world = audio.GetWorld();
    _hook = world.AddHook(engine::FramePhase::Update, [this] { Update(); });
    _sceneLoaded =
        world.SceneLoadedEvent.Subscribe([this](engine::Scene& scene) { OnSceneLoaded(scene); });
}

// Both callbacks captured a raw this, so they are taken back here; otherwise the world would go on
// calling a destroyed service.
AudioService::~AudioService() {
    engine::World& world = _audio.GetWorld();
    world.RemoveHook(_hook);
    world.SceneLoadedEvent.Unsubscribe(_sceneLoaded);
}

// A missing group is not fatal: the null is stored and passed to each entry of that registry.
const engine::AudioMixerGroup* AudioService::TakeGroup(std::string_view name) const {
    const engine::AudioMixerGroup* group = _config._audioMixer->FindGroup(name);
    if (group == nullptr) {
        engine::Log::Error(
            "The audio mixer has no group '{}'; its audio plays through the master group", name);
    }
    return group;
}

// Undoes LinearToDecibel above the floor: -46.05 gives exp(-2.3026), about 0.1.
float AudioService::DecibelToLinear(float decibels) {
    return decibels <= kSilentDecibels ? 0.0f : std::exp(decibels / 20.0f);
}

// Zero is handled apart because its logarithm is minus infinity. 1 gives 0 dB, while 0.0005 gives
// about -152, which is below the floor and so reads back as 0.
float AudioService::LinearToDecibel(float linear) {
    return linear == 0.0f ? kSilentDecibels : 20.0f * std::log(linear);
}

// A parameter the mixer cannot supply reads as 0, so only the log tells it from real silence.
float AudioService::GetVolume(std::string_view parameter) const {
    float decibels = 0.0f;
    if (!_config._audioMixer->GetFloat(parameter, decibels)) {
        engine::Log::Error("Get {} failed", parameter);
        return 0.0f;
    }
    return DecibelToLinear(decibels);
}

void AudioService::SetVolume(std::string_view parameter, float volume) {
    _config._audioMixer->SetFloat(parameter, LinearToDecibel(volume));
}

// A braced list is evaluated left to right, so the first two draws fill high and the next two fill
// low.
AudioId AudioService::NewId() {
    return {Next64(_idRandom), Next64(_idRandom)};
}

// Searches linearly by id and returns null when there is no match. The returned shared pointer
// keeps the entry alive even if it leaves the registry meanwhile.
std::shared_ptr<Audio> AudioService::Find(const Audios& audios, AudioId id) {
    auto found = std::find_if(audios.begin(), audios.end(),
                              [id](const auto& audio) { return audio->AudioID() == id; });
    return found == audios.end() ? nullptr : *found;
}

// A pooled source is handed out without the size check; the limit only stops new ones from being
// made. With 120 entries and one pooled source the call still succeeds, and the registry grows to
// 121.
std::unique_ptr<engine::AudioSource> AudioService::TakeSource(const Audios& audios) {
    if (!_audioSourcePool.empty()) {
        auto source = std::move(_audioSourcePool.back());
        _audioSourcePool.pop_back();
        return source;
    }
    if (audios.size() >= MaxAudiosPerRegistry) {
        return nullptr;
    }
    return std::make_unique<engine::AudioSource>(_audio);
}

// Registers an entry without starting it. A null clip, or no source to be had, gives the empty id
// and leaves the registry unchanged.
AudioId AudioService::Prepare(Registry registry, const engine::AudioMixerGroup* group,
                              engine::ClipPtr clip, bool loop, bool ignoreDuplicateAudio,
                              float pitch, float volume, float fadeInSeconds,
                              float fadeOutSeconds) {
    if (clip == nullptr) {
        return {};
    }
    Audios& audios = Entries(registry);
    // A reused entry keeps its own pitch, volume, loop and fades, and this call's values are
    // dropped. A match that is already stopping is not reused; the clip gets a new entry.
    if (ignoreDuplicateAudio) {
        auto same = std::find_if(audios.begin(), audios.end(),
                                 [&clip](const auto& audio) { return audio->Clip() == clip; });
        if (same != audios.end() && !(*same)->IsStopping()) {
            return (*same)->AudioID();
        }
    }
    std::unique_ptr<engine::AudioSource> source = TakeSource(audios);
    if (source == nullptr) {
        return {};
    }
    const AudioId id = NewId();
    audios.push_back(std::make_shared<Audio>(id, std::move(source), group, std::move(clip), loop,
                                             pitch, volume, fadeInSeconds, fadeOutSeconds));
    return id;
}

AudioId AudioService::PrepareMusic(engine::ClipPtr clip, float volume,
                                   std::optional<float> fadeInSeconds,
                                   std::optional<float> fadeOutSeconds, bool ignoreDuplicateAudio,
                                   bool loop) {
    return Prepare(Registry::Music, _musicMixerGroup, std::move(clip), loop, ignoreDuplicateAudio,
                   1.0f, volume, fadeInSeconds.value_or(_config._defaultMusicFadeInSeconds),
                   fadeOutSeconds.value_or(_config._defaultMusicFadeOutSeconds));
}

void AudioService::PlayMusic(AudioId id) {
    std::shared_ptr<Audio> requested = GetMusic(id);
    if (requested == nullptr) {
        engine::Log::Warning("[Sound Manager] Music ID {}, does not exist!", id.ToString());
        return;
    }
    // Clears the way for the requested music: playing entries fade out, paused ones are stopped,
    // and those already stopping are skipped so that their fade is not started again.
    for (const auto& audio : _musicAudios) {
        if (audio->IsStopping()) {
            continue;
        }
        if (audio->IsPlaying()) {
            audio->StartFadeOut();
        } else if (audio->IsPaused()) {
            audio->Stop();
        }
    }
    // Checked after the loop, so it sees the state the loop left the requested entry in.
    if (!requested->IsPlaying() && !requested->IsStopping()) {
        requested->Play();
    }
}

// When the clip cannot be prepared, the empty id reaches PlayMusic and is logged as missing;
// PlaySfx ignores an empty id silently.
AudioId AudioService::PlayMusic(engine::ClipPtr clip, float volume,
                                std::optional<float> fadeInSeconds,
                                std::optional<float> fadeOutSeconds, bool ignoreDuplicateAudio,
                                bool loop) {
    const AudioId id = PrepareMusic(std::move(clip), volume, fadeInSeconds, fadeOutSeconds,
                                    ignoreDuplicateAudio, loop);
    PlayMusic(id);
    return id;
}

AudioId AudioService::PrepareSound(engine::ClipPtr clip, bool loop, bool ignoreDuplicateAudio,
                                   bool persist, std::optional<float> minPitch,
                                   std::optional<float> maxPitch, float volume, float fadeInSeconds,
                                   float fadeOutSeconds) {
    // Both bounds are needed for a random pitch; with only one given it stays 1. The draw comes
    // from the global generator and is spent even if Prepare then refuses the clip.
    const float pitch =
        minPitch && maxPitch ? engine::Random::Global().Range(*minPitch, *maxPitch) : 1.0f;
    const AudioId id = Prepare(Registry::Sfx, _sfxMixerGroup, std::move(clip), loop,
                               ignoreDuplicateAudio, pitch, volume, fadeInSeconds, fadeOutSeconds);
    // With ignoreDuplicateAudio the id may belong to an existing entry, which then becomes
    // persistent too; a later call without persist does not undo that.
    if (persist && !id.IsEmpty()) {
        _sfxPersistantAudio.insert(id);
    }
    return id;
}

AudioId AudioService::PlaySfx(engine::ClipPtr clip, bool loop, bool ignoreDuplicateAudio,
                              bool persist, std::optional<float> minPitch,
                              std::optional<float> maxPitch, float volume, float fadeInSeconds,
                              float fadeOutSeconds) {
    const AudioId id = PrepareSound(std::move(clip), loop, ignoreDuplicateAudio, persist, minPitch,
                                    maxPitch, volume, fadeInSeconds, fadeOutSeconds);
    PlaySfx(id);
    return id;
}

void AudioService::PlaySfx(AudioId id) {
    if (id.IsEmpty()) {
        return;
    }
    std::shared_ptr<Audio> audio = GetSfx(id);
    if (audio == nullptr) {
        engine::Log::Warning("[Sound Manager] Sound ID {}, does not exist!", id.ToString());
        return;
    }
    // An entry that is playing is not restarted, so asking twice for a clip with
    // ignoreDuplicateAudio leaves the first playback running and returns its id both times.
    if (!audio->IsPlaying() && !audio->IsStopping()) {
        audio->Play();
    }
}

AudioId AudioService::PrepareRandomPitchSfx(engine::ClipPtr clip, bool loop,
                                            bool ignoreDuplicateAudio, bool persist, float volume,
                                            float fadeInSeconds, float fadeOutSeconds) {
    return PrepareSound(std::move(clip), loop, ignoreDuplicateAudio, persist,
                        _config._minRandomPitch, _config._maxRandomPitch, volume, fadeInSeconds,
                        fadeOutSeconds);
}

AudioId AudioService::PlayRandomPitchSfx(engine::ClipPtr clip, bool loop, bool ignoreDuplicateAudio,
                                         bool persist, float volume, float fadeInSeconds,
                                         float fadeOutSeconds) {
    const AudioId id = PrepareRandomPitchSfx(std::move(clip), loop, ignoreDuplicateAudio, persist,
                                             volume, fadeInSeconds, fadeOutSeconds);
    PlaySfx(id);
    return id;
}

float AudioService::RandomPitch() const {
    return engine::Random::Global().Range(_config._minRandomPitch, _config._maxRandomPitch);
}

void AudioService::StopAll() {
    StopAllMusic();
    StopAllSfx();
}

// Stopped entries stay registered here; the next Update removes those that neither play nor are
// paused.
void AudioService::StopAllMusic() {
    for (const auto& audio : _musicAudios) {
        audio->Stop();
    }
}

void AudioService::StopAllSfx() {
    for (const auto& audio : _sfxAudio) {
        audio->Stop();
    }
}

void AudioService::PauseAll() {
    PauseAllMusic();
    PauseAllSfx();
}

// Paused entries survive the per-frame removal, since UpdateRegistry spares them, and so they can
// be resumed later.
void AudioService::PauseAllMusic() {
    for (const auto& audio : _musicAudios) {
        audio->Pause();
    }
}

void AudioService::PauseAllSfx() {
    for (const auto& audio : _sfxAudio) {
        audio->Pause();
    }
}

void AudioService::ResumeAll() {
    ResumeAllMusic();
    ResumeAllSfx();
}

void AudioService::ResumeAllMusic() {
    for (const auto& audio : _musicAudios) {
        audio->UnPause();
    }
}

void AudioService::ResumeAllSfx() {
    for (const auto& audio : _sfxAudio) {
        audio->UnPause();
    }
}

void AudioService::OnSceneLoaded(engine::Scene& scene) {
    // The event does not carry the load mode: a scene that replaced the others is the first one
    // loaded, an additive one comes after them.
    if (_audio.GetWorld().LoadedScenes().front() != &scene) {
        return;
    }
    // Only sounds are queued, so music carries on across scenes. They are removed at once, without
    // a fade and whether or not they are playing.
    for (const auto& audio : _sfxAudio) {
        if (!_sfxPersistantAudio.contains(audio->AudioID())) {
            _audioPendingDestroy.emplace_back(Registry::Sfx, audio->AudioID());
        }
    }
    RemovePending();
}

// Unscaled time keeps the fades running when the game's time is slowed or stopped. Removal waits
// until both registries are stepped, so neither loop loses entries under its index.
void AudioService::Update() {
    const float seconds = _audio.GetWorld().GetTime().UnscaledDeltaTime();
    UpdateRegistry(Registry::Music, seconds);
    UpdateRegistry(Registry::Sfx, seconds);
    RemovePending();
}

void AudioService::UpdateRegistry(Registry registry, float unscaledSeconds) {
    const Audios& audios = Entries(registry);
    for (std::size_t i = 0; i < audios.size(); ++i) {
        Audio& audio = *audios[i];
        audio.Update(unscaledSeconds);
        if (!audio.IsPlaying() && !audio.IsPaused()) {
            _audioPendingDestroy.emplace_back(registry, audio.AudioID());
        }
    }
}

// Drains the queue. Each entry gives up its source, tells its listeners, and only then leaves the
// registry, so a handler can still find it by id.
void AudioService::RemovePending() {
    // Index loop: an AudioFinished handler may play something new.
    for (std::size_t i = 0; i < _audioPendingDestroy.size(); ++i) {
        // Copied out of the queue, so that nothing refers into the vector while handlers run.
        const auto [registry, id] = _audioPendingDestroy[i];
        // An id can be queued more than once; after the first removal the lookup fails and the
        // rest are skipped. The shared pointer also keeps the entry alive through its own erasure
        // below.
        std::shared_ptr<Audio> audio = Find(Entries(registry), id);
        if (audio == nullptr) {
            continue;
        }
        std::unique_ptr<engine::AudioSource> source = audio->Release();
        audio->AudioFinished.Raise();
        audio->AudioFinished.Clear();
        // Pooled only after the handlers have run, so a sound started by one of them cannot take
        // this source.
        if (source != nullptr) {
            _audioSourcePool.push_back(std::move(source));
        }
        std::erase(Entries(registry), audio);
        // Does nothing for music ids, which are never put in this set.
        _sfxPersistantAudio.erase(id);
    }
    _audioPendingDestroy.clear();
}

}  // namespace farmshop
