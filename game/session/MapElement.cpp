#include "game/session/MapElement.h"

#include "game/session/Session.h"

namespace farmshop {

void MapElement::Configure(Settings settings) {
    _settings = std::move(settings);
}

void MapElement::Unlock() {
    _isUnlocked = true;
    UpdateUnlock();
}

DataContainer MapElement::Serialize() const {
    DataContainer data;
    data.Set("CameraHasFocused", _cameraHasFocused);
    data.Set("IsUnlocked", _isUnlocked);
    return data;
}

void MapElement::Deserialize(DataContainer data) {
    _cameraHasFocused = data.Get("CameraHasFocused", false);
    _isUnlocked = data.Get("IsUnlocked", false);
    _unlockedInRecord = _isUnlocked;
    _restored = true;
}

void MapElement::InitAfterDeserialize() {
    if (!_settings.unlockParent) {
        _settings.unlockParent = GetGameObject();
    }
    UpdateUnlock();
}

void MapElement::UpdateUnlock() {
    const bool unlocked = _isUnlocked;
    if (engine::GameObject* parent = _settings.unlockParent.Get()) {
        parent->SetActive(unlocked);
    }
    if (unlocked && !_prevIsUnlocked) {
        // An element unlocked by an earlier element's restore, before its own record is read,
        // cannot know yet whether the camera has already shown it: it never asks then.
        if (_restored && !_cameraHasFocused && _settings.cameraFocusOnUnlock) {
            _cameraHasFocused = true;
            Session* session = Session::Of(*this);
            if (session && _settings.cameraFocus) {
                session->TemporarilyFocusCamera(_settings.cameraFocus->Position(), false);
            }
        }
        // A first unlock ever is one the saved record did not know of yet, so what it grants
        // (a shop's starting cash) is granted once and not at every start.
        Unlocked(_restored && !_unlockedInRecord);
        UnlockedEvent.Raise(*this);
    }
    _prevIsUnlocked = unlocked;
}

}  // namespace farmshop
