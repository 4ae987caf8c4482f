#include "game/ui/CMPForm.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "game/ui/PopupWidgets.h"
#include "game/ui/TOSPopup.h"
#include "services/consent/EditorCMPFormHandler.h"

namespace farmshop {
namespace {

constexpr glm::vec2 kReferenceResolution{1080.0f, 1920.0f};  // the loading screen's
constexpr glm::vec2 kPanelSize{900.0f, 760.0f};              // the terms screen's
constexpr glm::vec2 kLineSize{820.0f, 64.0f};
constexpr glm::vec2 kAcceptSize{360.0f, 130.0f};
constexpr glm::vec4 kAcceptColour{0.29f, 0.78f, 0.36f, 1.0f};  // the popups' confirm green
constexpr const char* kText[] = {"We and our partners use data", "to measure the game and",
                                 "to show you ads."};

}  // namespace

engine::Prefab CMPForm::Template(Hyperlink::Settings privacyLink) {
    return engine::Prefab(
        "CMPPrefab", [privacyLink = std::move(privacyLink)](engine::GameObject& root) {
            const PopupFrame frame = AddPopupFrame(root, "Your privacy", kPanelSize);
            frame.closeButton->GetGameObject().SetActive(false);
            auto& canvas = root.AddComponent<engine::Canvas>();
            canvas.SetReferenceResolution(kReferenceResolution);
            canvas.SetScreenMatchMode(engine::ScreenMatchMode::Expand);
            // Where the terms screen sits: the two are never shown together.
            canvas.SetSortingOrder(TOSPopup::SortingOrder);
            root.AddComponent<engine::GraphicRaycaster>();
            // Shown over the loading screen, where nothing else takes taps yet.
            root.GetWorld().Module<engine::EventSystem>();
            engine::RectTransform& content = *frame.content;
            for (const char* line : kText) {
                AddLabel(content, "Text", line, kLineSize).SetFontSize(44.0f);
            }
            Hyperlink::Add(content, "Privacy", "Privacy policy", kLineSize, privacyLink);
            engine::Button& accept =
                AddTextButton(content, "AcceptButton", "rounded", "Accept", kAcceptSize);
            accept.GetGameObject().GetComponent<engine::Image>()->SetColor(kAcceptColour);
            auto& handler = root.AddComponent<EditorCMPFormHandler>();
            root.AddComponent<CMPForm>().Configure({.acceptButton = accept, .handler = handler});
        });
}

void CMPForm::Configure(Settings settings) {
    _settings = std::move(settings);
    if (engine::Button* accept = _settings.acceptButton.Get()) {
        accept->ClickEvent.Subscribe(this, &CMPForm::OnAccept);
    }
}

void CMPForm::OnAccept() {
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
