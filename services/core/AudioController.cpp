#include "services/core/AudioController.h"

#include <algorithm>
#include <array>

#include "engine/storage/PreferenceStore.h"

namespace farmshop {
namespace {

constexpr std::array<std::string_view, 19> kSoundIds = {
    "ping",   "cCoin",   "cPCoin",  "drop",    "build",  "pickup",      "purchase",
    "upgrade", "throw",  "gButton", "levelUp", "nButton", "pButton",    "siphon",
    "xpSound", "sellSound", "vehicleHonk", "statsSound", "hireSound"};

}  // namespace

bool AudioController::IsKnownSound(std::string_view id) {
    return std::find(kSoundIds.begin(), kSoundIds.end(), id) != kSoundIds.end();
}

void AudioController::Init() {
    _isMusicOn = _store.GetInt("MusicOn", 0) == 0;
    _isSoundOn = _store.GetInt("SoundOn", 0) == 0;
}

void AudioController::StartSound(std::string_view id) {
    if (!_isSoundOn || !IsKnownSound(id)) {
        return;
    }
    auto found = _played.find(id);
    if (found == _played.end()) {
        _played.emplace(std::string(id), 1);
    } else {
        ++found->second;
    }
}

void AudioController::MuteMusicSwitch() {
    _isMusicOn = !_isMusicOn;
    _store.SetInt("MusicOn", _isMusicOn ? 0 : 1);
}

void AudioController::MuteSoundsSwitch() {
    _isSoundOn = !_isSoundOn;
    _store.SetInt("SoundOn", _isSoundOn ? 0 : 1);
}

}  // namespace farmshop
