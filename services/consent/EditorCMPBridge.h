#pragma once
// The consent platform without a device: the status is kept in the preference store as
// "Cmp_editor_status", and both forms are the game's own form, made from the template handed in.
//
//   EditorCMPBridge bridge({.store = store, .world = world, .form = CMPForm::Template(link)});
//
// With no stored status the platform asks for consent unless the debug geography is NotEEA.
// Completing the form makes the status Obtained and stores it at once. A template without an
// EditorCMPFormHandler, or none at all, fails the form with an error line.
#include "engine/core/Scene.h"
#include "services/consent/ICMPBridge.h"

namespace engine {
class PreferenceStore;
class World;
}  // namespace engine

namespace farmshop {

class EditorCMPBridge final : public ICMPBridge {
public:
    static constexpr const char* CMPEditorStatusKey = "Cmp_editor_status";

    struct Settings {
        engine::PreferenceStore& store;
        engine::World& world;
        engine::Prefab form;  // "CMPPrefab", with an EditorCMPFormHandler on its root
    };

    explicit EditorCMPBridge(Settings settings) : _settings(std::move(settings)) {}

    void Initialize(const CMPDebugSettings& debugSettings) override;
    void RequestConsentInfoUpdate(Response response) override { response(true); }
    void ShowConsent(Response response) override { ShowForm(std::move(response)); }
    void ShowPrivacyOptionsForm(Response response) override { ShowForm(std::move(response)); }
    CMPConsentStatus GetConsentStatus() const override { return _status; }
    bool IsConsentFormAvailable() const override;
    void ResetConsent() override { _status = CMPConsentStatus::Unknown; }

private:
    void ShowForm(Response response);
    void OnFormClosed(bool completed, const Response& response);

    Settings _settings;
    CMPConsentStatus _status = CMPConsentStatus::Unknown;
};

}  // namespace farmshop
