/*
 * Runs the game's music and its one-shot sounds through two sources, with the mute switches kept
 * in the preference store. Configure must come before Init, because Init starts the music clip and
 * fades it to the level that the settings supply. StartSound accepts only the ids listed here and
 * picks one of the clips configured for the id.
 */
#include "services/core/AudioController.h"

#include <algorithm>
#include <array>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/storage/PreferenceStore.h"

namespace farmshop {
namespace {

constexpr std::array<std::string_view, 19> kSoundIds = {
    "ping",    "cCoin",     "cPCoin",      "drop",       "build",    "pickup",  "purchase",
    "upgrade", "throw",     "gButton",     "levelUp",    "nButton",  "pButton", "siphon",
    "xpSound", "sellSound", "vehicleHonk", "statsSound", "hireSound"};

// The seed is constant, so every run starts its clip picks from the same generator state.
constexpr std::uint64_t kClipSeed = 0x50bd5u;

}  // namespace

AudioController::AudioController(engine::PreferenceStore& store)
    : AudioController(store, engine::World::Current().Module<engine::AudioSystem>()) {}

AudioController::AudioController(engine::PreferenceStore& store, engine::AudioSystem& audio)
    : _store(store), musicSource(audio), soundSource(audio), _clipRandom(kClipSeed) {
    musicSource.SetLoop(true);
    // The music starts silent so that StartMusic has a level to fade up from.
    musicSource.SetVolume(0.0f);
}

bool AudioController::IsKnownSound(std::string_view id) {
    return std::find(kSoundIds.begin(), kSoundIds.end(), id) != kSoundIds.end();
}

void AudioController::Configure(Settings settings) {
    _settings = std::move(settings);
    musicSource.SetClip(_settings.gamePlayBGM);
    std::string missing;
    for (std::string_view id : kSoundIds) {
        auto found = _settings.sounds.find(id);
        // An id with an empty clip list is reported just like one that is absent, matching what
        // PickClip treats as no clip.
        if (found == _settings.sounds.end() || found->second.empty()) {
            missing += missing.empty() ? "" : ", ";
            missing += id;
        }
    }
    if (!missing.empty()) {
        engine::Log::Warning(
            "AudioController has no clip for {}: they play silently (add them to "
            "data/sounds.json)",
            missing);
    }
}

void AudioController::Init() {
    // Both keys hold the mute state: 1 is muted, and a missing key reads as 0, so a new player
    // hears everything. The two switches write the same meaning.
    musicSource.SetMute(_store.GetInt("MusicOn", 0) != 0);
    soundSource.SetMute(_store.GetInt("SoundOn", 0) != 0);
    // Stands for the music source playing on its own when the scene starts.
    if (!musicSource.IsPlaying()) {
        musicSource.Play();
    }
    StartMusic();
}

void AudioController::StartMusic() {
    musicSource.FadeVolume(_settings.maxMusicVolume, _settings.fadeSpeed);
}

// A switch is the player's own choice, so it goes to the disk at once rather than with the
// session's next save, which a killed game would never make.
void AudioController::MuteMusicSwitch() {
    musicSource.SetMute(!musicSource.Mute());
    _store.SetInt("MusicOn", musicSource.Mute() ? 1 : 0);
    _store.SaveInBackground();
}

void AudioController::MuteSoundsSwitch() {
    soundSource.SetMute(!soundSource.Mute());
    _store.SetInt("SoundOn", soundSource.Mute() ? 1 : 0);
    _store.SaveInBackground();
}

void AudioController::AdjustMusicVolume(float to) {
    musicSource.FadeVolume(to, _settings.fadeSpeed);
    // Remembered so that a later StartMusic fades to this level and not to the configured one; the
    // sound volume has no such memory.
    _settings.maxMusicVolume = to;
}

void AudioController::AdjustSoundVolume(float to) {
    soundSource.FadeVolume(to, _settings.fadeSpeed);
}

engine::ClipPtr AudioController::PickClip(std::string_view id) {
    auto found = _settings.sounds.find(id);
    if (found == _settings.sounds.end() || found->second.empty()) {
        return nullptr;
    }
    const auto& clips = found->second;
    // A single clip is returned without a draw, so it does not advance the generator.
    if (clips.size() == 1) {
        return clips.front();
    }
    // The bound passed is the count, one past the last index: three clips have indexes 0 to 2.
    return clips[static_cast<std::size_t>(_clipRandom.Range(0, static_cast<int>(clips.size())))];
}

void AudioController::StartSound(std::string_view id) {
    // An unlisted id is dropped without a log line, even if the settings hold clips for it.
    if (!IsKnownSound(id)) {
        return;
    }
    // Picked before the mute check, so muting does not change the sequence of draws.
    engine::ClipPtr clip = PickClip(id);
    // Only requests made while unmuted are counted, and a listed id without a clip counts too.
    if (!soundSource.Mute()) {
        auto counted = _played.find(id);
        if (counted == _played.end()) {
            _played.emplace(std::string(id), 1);
        } else {
            ++counted->second;
        }
    }
    soundSource.PlayOneShot(std::move(clip));
}

}  // namespace farmshop
