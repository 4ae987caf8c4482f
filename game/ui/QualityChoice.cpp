/*
 * Layers a highlight image and a name label over a button, then keeps all three in a component on
 * the button's own object. The owner pushes state in through UpdateButton; no level is stored
 * here, so the highlight image's enabled flag is the only record of whether this choice is the
 * current one, and Highlighted reads it back.
 */
#include "game/ui/QualityChoice.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/PopupWidgets.h"

namespace farmshop {
namespace {

constexpr glm::vec2 kSize{240.0f, 110.0f};

}  // namespace

QualityChoice& QualityChoice::Add(engine::RectTransform& parent, glm::vec2 position) {
    engine::Button& button = AddButton(parent, "Quality", "tab_off", kSize, position);
    auto& rect = *button.GetGameObject().GetComponent<engine::RectTransform>();
    engine::Image& highlight = AddImage(rect, "Highlight", "tab_on", kSize);
    // The highlight covers the whole button and would otherwise take its taps.
    highlight.SetRaycastTarget(false);
    auto& choice = button.GetGameObject().AddComponent<QualityChoice>();
    // The label is added after the highlight so that the name is drawn above it.
    choice._settings = {.button = button,
                        .buttonImage = highlight,
                        .buttonText = AddLabel(rect, "Name", "", kSize)};
    return choice;
}

void QualityChoice::UpdateButton(std::string name, int qualityIndex, int currentQuality) {
    if (engine::Label* text = _settings.buttonText.Get()) {
        text->SetText(std::move(name));
    }
    if (engine::Image* highlight = _settings.buttonImage.Get()) {
        highlight->SetEnabled(qualityIndex == currentQuality);
    }
}

bool QualityChoice::Highlighted() const {
    const engine::Image* highlight = _settings.buttonImage.Get();
    return highlight && highlight->Enabled();
}

std::string QualityChoice::Name() const {
    const engine::Label* text = _settings.buttonText.Get();
    return text ? text->Text() : std::string();
}

}  // namespace farmshop
