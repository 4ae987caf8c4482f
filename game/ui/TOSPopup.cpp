#include "game/ui/TOSPopup.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "game/ui/PopupWidgets.h"
#include "services/consent/TOSService.h"

namespace farmshop {
namespace {

constexpr glm::vec2 kReferenceResolution{1080.0f, 1920.0f};  // the loading screen's
constexpr glm::vec2 kPanelSize{900.0f, 760.0f};
constexpr glm::vec2 kLineSize{820.0f, 64.0f};
constexpr glm::vec2 kAcceptSize{360.0f, 130.0f};
constexpr glm::vec4 kAcceptColour{0.29f, 0.78f, 0.36f, 1.0f};  // the popups' confirm green
constexpr const char* kText[] = {"Welcome to the farm!", "Before you play, please read",
                                 "and accept our terms."};

}  // namespace

engine::Prefab TOSPopup::Template(Hyperlink::Settings termsLink) {
    return engine::Prefab("TOSPopup", [termsLink = std::move(termsLink)](engine::GameObject& root) {
        const PopupFrame frame = AddPopupFrame(root, "Terms of service", kPanelSize);
        frame.closeButton->GetGameObject().SetActive(false);
        auto& canvas = root.AddComponent<engine::Canvas>();
        canvas.SetReferenceResolution(kReferenceResolution);
        canvas.SetScreenMatchMode(engine::ScreenMatchMode::Expand);
        canvas.SetSortingOrder(SortingOrder);
        root.AddComponent<engine::GraphicRaycaster>();
        // Shown over the loading screen, where nothing else takes taps yet.
        root.GetWorld().Module<engine::EventSystem>();
        engine::RectTransform& content = *frame.content;
        for (const char* line : kText) {
            AddLabel(content, "Text", line, kLineSize).SetFontSize(44.0f);
        }
        Hyperlink::Add(content, "Terms", "Terms and privacy policy", kLineSize, termsLink);
        engine::Button& accept =
            AddTextButton(content, "AcceptButton", "rounded", "Accept", kAcceptSize);
        accept.GetGameObject().GetComponent<engine::Image>()->SetColor(kAcceptColour);
        root.AddComponent<TOSPopup>().Configure({.acceptButton = accept});
    });
}

void TOSPopup::Configure(Settings settings) {
    _settings = std::move(settings);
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
    if (_accepted || _tosService == nullptr) {
        return;
    }
    _accepted = true;
    _tosService->ConsentConfirmed();
}

void TOSPopup::OnDestroy() {
    if (engine::Button* accept = _settings.acceptButton.Get()) {
        accept->ClickEvent.Unsubscribe(this, &TOSPopup::OnTOSAccepted);
    }
}

}  // namespace farmshop
