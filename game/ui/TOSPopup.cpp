/*
 * Shows the terms and reports the player's acceptance to the consent service once. The template
 * builds the screen and connects the button, injection supplies the service, and the tap handler
 * needs both before it does anything.
 */
#include "game/ui/TOSPopup.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "game/ui/ConsentScreen.h"
#include "services/consent/TOSService.h"

namespace farmshop {
namespace {

constexpr const char* kText[] = {"Welcome to the farm!", "Before you play, please read",
                                 "and accept our terms."};

}  // namespace

engine::Prefab TOSPopup::Template(Hyperlink::Settings termsLink) {
    return engine::Prefab("TOSPopup", [termsLink = std::move(termsLink)](engine::GameObject& root) {
        engine::Button& accept = AddConsentScreen(root, {.title = "Terms of service",
                                                         .lines = kText,
                                                         .linkName = "Terms",
                                                         .linkCaption = "Terms and privacy policy",
                                                         .link = termsLink});
        root.AddComponent<TOSPopup>().Configure({.acceptButton = accept});
    });
}

void TOSPopup::Configure(Settings settings) {
    _settings = std::move(settings);
    // Meant to run once per popup: a second call would replace the handle without unsubscribing
    // from the first button.
    if (engine::Button* accept = _settings.acceptButton.Get()) {
        accept->ClickEvent.Subscribe(this, &TOSPopup::OnTOSAccepted);
    }
}

void TOSPopup::Inject(engine::LifetimeScope& scope) {
    if (auto* tosService = scope.TryResolve<TOSService>()) {
        Inject(*tosService);
    }
}

void TOSPopup::OnTOSAccepted() {
    // A tap without a service leaves _accepted false, so a tap after injection still counts.
    if (_accepted || _tosService == nullptr) {
        return;
    }
    // Set before the call, so a tap handled while the service is still working cannot confirm
    // twice.
    _accepted = true;
    _tosService->ConsentConfirmed();
}

void TOSPopup::OnDestroy() {
    if (engine::Button* accept = _settings.acceptButton.Get()) {
        accept->ClickEvent.Unsubscribe(this, &TOSPopup::OnTOSAccepted);
    }
}

}  // namespace farmshop
