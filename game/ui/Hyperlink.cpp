/*
 * Makes a coloured text label that opens a web address when clicked. Add builds the label and
 * attaches the link to it, and a click runs Open.
 */
#include "game/ui/Hyperlink.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/ui/Label.h"
#include "game/ui/PopupWidgets.h"

namespace farmshop {
namespace {

constexpr glm::vec4 kLinkColour{0.55f, 0.8f, 1.0f, 1.0f};

}  // namespace

Hyperlink& Hyperlink::Add(engine::RectTransform& parent, std::string name, std::string text,
                          glm::vec2 size, Settings settings) {
    engine::Label& label = AddLabel(parent, std::move(name), std::move(text), size);
    label.SetColor(kLinkColour);
    // The label itself must take raycasts for a click to reach OnPointerClick.
    label.SetRaycastTarget(true);
    auto& link = label.GetGameObject().AddComponent<Hyperlink>();
    link.Configure(std::move(settings));
    return link;
}

// Gives false, without trying anything, when openWebAddress is not set.
bool Hyperlink::Open() const {
    return _settings.openWebAddress &&
           engine::OpenWebAddress(_settings.link, _settings.openWebAddress);
}

void Hyperlink::OnPointerClick(const engine::PointerEventData& /*event*/) {
    Open();
}

}  // namespace farmshop
