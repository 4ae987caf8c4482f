/*
 * Builds the consent form as a prefab and passes a click on its accept button to the form handler,
 * which closes it. The button and the handler are both created by the prefab's builder and reach
 * the form through `Configure`.
 */
#include "game/ui/CMPForm.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "game/ui/ConsentScreen.h"
#include "services/consent/EditorCMPFormHandler.h"

namespace farmshop {
namespace {

constexpr const char* kText[] = {"We and our partners use data", "to measure the game and",
                                 "to show you ads."};

}  // namespace

engine::Prefab CMPForm::Template(Hyperlink::Settings privacyLink) {
    // The builder owns its copy of the link and only copies from it, so every form made from the
    // prefab gets the same one.
    return engine::Prefab(
        "CMPPrefab", [privacyLink = std::move(privacyLink)](engine::GameObject& root) {
            engine::Button& accept = AddConsentScreen(root, {.title = "Your privacy",
                                                             .lines = kText,
                                                             .linkName = "Privacy",
                                                             .linkCaption = "Privacy policy",
                                                             .link = privacyLink});
            // Added before the form, whose settings need a reference to it.
            auto& handler = root.AddComponent<EditorCMPFormHandler>();
            root.AddComponent<CMPForm>().Configure({.acceptButton = accept, .handler = handler});
        });
}

void CMPForm::Configure(Settings settings) {
    _settings = std::move(settings);
    if (engine::Button* accept = _settings.acceptButton.Get()) {
        // Subscribed here, as soon as the button is known; `OnDestroy` removes the subscription.
        accept->ClickEvent.Subscribe(this, &CMPForm::OnAccept);
    }
}

void CMPForm::OnAccept() {
    // If the handler is gone, the click does nothing.
    if (EditorCMPFormHandler* handler = _settings.handler.Get()) {
        handler->Close();
    }
}

void CMPForm::OnDestroy() {
    if (engine::Button* accept = _settings.acceptButton.Get()) {
        accept->ClickEvent.Unsubscribe(this, &CMPForm::OnAccept);
    }
}

}  // namespace farmshop
