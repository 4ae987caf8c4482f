/*
 * Keeps the terms' acceptance in the preference store and shows the terms screen until it is
 * there.
 */
#include "services/consent/TOSService.h"

#include <stdexcept>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/LifetimeScope.h"
#include "engine/core/World.h"
#include "engine/storage/PreferenceStore.h"

namespace farmshop {

TOSService::TOSService(Settings settings) : _settings(std::move(settings)) {
    if (!_settings.popup) {
        throw std::invalid_argument(
            "The terms of service service needs the terms screen's template");
    }
}

bool TOSService::Accepted() const {
    // Only the key's presence counts, not the value stored under it.
    return _settings.store.HasKey(TOSStatusKey);
}

std::optional<bool> TOSService::HasConsent() const {
    // Never absent: before acceptance this is false, which holds the manager's combined consents
    // at false.
    return Accepted();
}

bool TOSService::HasConsentToShow() const {
    return !Accepted();
}

void TOSService::ShowConsent() {
    ConsentShown.Raise(*this);
    _spawnedPopup = &_settings.scope.Instantiate(_settings.world, _settings.popup);
}

void TOSService::ConsentConfirmed() {
    // Stored before the events, because the manager looks for the next question inside
    // ConsentHidden and would otherwise find this one still open.
    _settings.store.SetInt(TOSStatusKey, 1);
    _settings.store.Save();
    ConsentChange.Raise();
    ConsentHidden.Raise(*this);
    if (engine::GameObject* popup = _spawnedPopup.Get()) {
        _settings.world.Destroy(*popup);
    }
    _spawnedPopup = nullptr;
}

}  // namespace farmshop
