#pragma once
// The terms of service screen of the consent flow: a panel on its own canvas over whatever the
// scene shows (the loading screen on a first start), with a link to the terms and the privacy
// policy and an Accept button. No close button and no decline: it stays until accepted.
//
//   TOSService tos({..., .popup = TOSPopup::Template(termsLink)});   // made by the service
//
// The service comes from the scope that instantiates the template (Inject). Traps: without it
// Accept does nothing; a second tap before the screen is gone is ignored.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/LifetimeScope.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "game/ui/Hyperlink.h"

namespace farmshop {

class TOSService;

class TOSPopup : public engine::Component, public engine::Injectable {
public:
    // Above the loading screen's canvas and any scene's.
    static constexpr int SortingOrder = 100;

    struct Settings {
        engine::Ref<engine::Button> acceptButton;
    };

    static engine::Prefab Template(Hyperlink::Settings termsLink);

    void Configure(Settings settings);
    void Inject(TOSService& tosService) { _tosService = &tosService; }
    void Inject(engine::LifetimeScope& scope) override;
    void OnTOSAccepted();

    const Settings& Widgets() const { return _settings; }

protected:
    void OnDestroy() override;

private:
    Settings _settings;
    TOSService* _tosService = nullptr;
    bool _accepted = false;
};

}  // namespace farmshop
