#pragma once
// The terms of service: the first question of the consent flow, asked until the player accepts
// them once. Acceptance is kept in the preference store as "TOSStatus" = 1 and written to the
// disk at once, so a second start asks nothing.
//
//   TOSService tos({.store = store, .scope = root, .world = world, .popup = TOSPopup::Template()});
//   consent.RegisterConsentService(tos);
//
// The screen is made from `popup` through the scope, so its Injectable components reach this
// service; its accept button calls ConsentConfirmed, which closes it. There is no way to decline:
// until the terms are accepted the flow waits. Always initialised, so Initialized never fires.
#include <optional>
#include <string>

#include "engine/core/Handle.h"
#include "engine/core/Scene.h"
#include "services/consent/IConsentService.h"

namespace engine {
class GameObject;
class LifetimeScope;
class PreferenceStore;
class World;
}  // namespace engine

namespace farmshop {

class TOSService final : public IConsentService {
public:
    static constexpr const char* TOSStatusKey = "TOSStatus";

    struct Settings {
        engine::PreferenceStore& store;
        engine::LifetimeScope& scope;
        engine::World& world;
        engine::Prefab popup;  // required
    };

    // Throws std::invalid_argument without a popup template.
    explicit TOSService(Settings settings);

    std::string Name() const override { return "tos"; }
    bool IsInitialized() const override { return true; }
    bool IsDataConsentService() const override { return true; }
    bool IsAdsConsentService() const override { return true; }
    bool ShowInConsentFlow() const override { return true; }
    std::optional<bool> HasConsent() const override;
    bool HasConsentToShow() const override;
    void ShowConsent() override;

    void ConsentConfirmed();

private:
    bool Accepted() const;

    Settings _settings;
    engine::Ref<engine::GameObject> _spawnedPopup;
};

}  // namespace farmshop
