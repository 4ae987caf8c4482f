/*
 * Builds a consent screen on the given root: the shared popup frame first, then the canvas and
 * raycaster, then the text lines, the link and the Accept button as content. It subscribes to
 * nothing itself; the caller gets the Accept button back and decides what a tap does.
 */
#include "game/ui/ConsentScreen.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "game/ui/PopupWidgets.h"
#include "game/ui/TOSPopup.h"

namespace farmshop {
namespace {

constexpr glm::vec2 kReferenceResolution{1080.0f, 1920.0f};  // the loading screen's
// Sized against the reference width: 900 of 1080 units leaves 180 beside the panel, and the
// 820-wide lines leave 80 within it.
constexpr glm::vec2 kPanelSize{900.0f, 760.0f};
constexpr glm::vec2 kLineSize{820.0f, 64.0f};
constexpr glm::vec2 kAcceptSize{360.0f, 130.0f};
constexpr glm::vec4 kAcceptColour{0.29f, 0.78f, 0.36f, 1.0f};  // the popups' confirm green

}  // namespace

engine::Button& AddConsentScreen(engine::GameObject& root, const ConsentScreenText& text) {
    const PopupFrame frame = AddPopupFrame(root, text.title, kPanelSize);
    frame.closeButton->GetGameObject().SetActive(false);
    auto& canvas = root.AddComponent<engine::Canvas>();
    canvas.SetReferenceResolution(kReferenceResolution);
    canvas.SetScreenMatchMode(engine::ScreenMatchMode::Expand);
    // The consent screens come one after another, never together.
    canvas.SetSortingOrder(TOSPopup::SortingOrder);
    root.AddComponent<engine::GraphicRaycaster>();
    // Shown over the loading screen, where nothing else takes taps yet.
    root.GetWorld().Module<engine::EventSystem>();
    engine::RectTransform& content = *frame.content;
    // Each entry becomes a label of its own, in the order given; with no entries the screen has
    // just its title, link and button.
    for (const char* line : text.lines) {
        AddLabel(content, "Text", line, kLineSize).SetFontSize(44.0f);
    }
    Hyperlink::Add(content, text.linkName, text.linkCaption, kLineSize, text.link);
    engine::Button& accept =
        AddTextButton(content, "AcceptButton", "rounded", "Accept", kAcceptSize);
    accept.GetGameObject().GetComponent<engine::Image>()->SetColor(kAcceptColour);
    return accept;
}

}  // namespace farmshop
