/*
 * Plays the consent platform's part inside the game: Initialize settles the status, and both form
 * requests end in ShowForm, which answers through the form's handler.
 */
#include "services/consent/EditorCMPBridge.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/storage/PreferenceStore.h"
#include "services/consent/EditorCMPFormHandler.h"

namespace farmshop {

void EditorCMPBridge::Initialize(const CMPDebugSettings& debugSettings) {
    // A stored status wins over the debug geography; a stored number out of range becomes Unknown,
    // which makes no form available.
    if (_settings.store.HasKey(CMPEditorStatusKey)) {
        _status =
            CMPConsentStatusFrom(_settings.store.GetInt(CMPEditorStatusKey), CMPEditorStatusKey);
    } else {
        _status = debugSettings.geography == CMPDebugGeography::NotEEA
                      ? CMPConsentStatus::NotRequired
                      : CMPConsentStatus::Required;
    }
    // Raised inside this call with the status already set, so listeners must subscribe before
    // calling Initialize.
    Initialized.Raise();
}

bool EditorCMPBridge::IsConsentFormAvailable() const {
    // Obtained passes as well as Required, so the form stays available after consent was given.
    return _status != CMPConsentStatus::Unknown && _status != CMPConsentStatus::NotRequired;
}

void EditorCMPBridge::ShowForm(Response response) {
    if (!_settings.form) {
        engine::Log::Error("The consent platform's form template CMPPrefab is not set");
        response(false);
        return;
    }
    engine::GameObject& form = _settings.world.Instantiate(_settings.form);
    auto* handler = form.GetComponent<EditorCMPFormHandler>();
    if (handler == nullptr) {
        engine::Log::Error("The consent platform's form {} has no EditorCMPFormHandler",
                           _settings.form.Name());
        // Without a handler nothing could report the form closed, so the instance is removed
        // before the failure is reported.
        _settings.world.Destroy(form);
        response(false);
        return;
    }
    // The callback holds this bridge, which must therefore outlive the open form.
    handler->OnClosed([this, response = std::move(response)](bool completed) {
        OnFormClosed(completed, response);
    });
}

void EditorCMPBridge::OnFormClosed(bool completed, const Response& response) {
    // The status is updated before the response, so the caller can read it there; a dismissed form
    // leaves it unchanged.
    if (completed) {
        _status = CMPConsentStatus::Obtained;
        _settings.store.SetInt(CMPEditorStatusKey, static_cast<int>(CMPConsentStatus::Obtained));
        _settings.store.Save();
    }
    response(completed);
}

}  // namespace farmshop
