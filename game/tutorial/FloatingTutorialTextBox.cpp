/*
 * Builds a text bubble and drives its two effects: SetText swaps the words, plays a sound and pops
 * the scale, while SetNormalizedPosition moves the bubble within its parent. Create fills the
 * handles both rely on.
 */
#include "game/tutorial/FloatingTutorialTextBox.h"

#include "engine/core/GameObject.h"
#include "engine/motion/TweenSystem.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/presentation/AnchorTweens.h"
#include "game/session/AccessibilityOptions.h"
#include "game/ui/PopupWidgets.h"
#include "services/core/AudioController.h"

namespace farmshop {
namespace {

constexpr glm::vec2 kBubbleSize{640.0f, 130.0f};
constexpr glm::vec4 kBubbleColour{1.0f, 1.0f, 1.0f, 0.95f};
constexpr glm::vec4 kTextColour{0.2f, 0.16f, 0.1f, 1.0f};
constexpr float kPunch = 0.05f;
constexpr float kPunchSeconds = 0.2f;

}  // namespace

FloatingTutorialTextBox& FloatingTutorialTextBox::Create(engine::RectTransform& parent,
                                                         engine::Ref<AudioController> audio) {
    engine::Image& bubble = AddImage(parent, "Tutorial Bubble", "rounded", kBubbleSize);
    bubble.SetColor(kBubbleColour);
    bubble.SetRaycastTarget(false);
    auto& own = *bubble.GetGameObject().GetComponent<engine::RectTransform>();
    // Placed from the parent's bottom-left corner, so a normalised position covers the parent.
    own.SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
    // The label is 600 by 110 units, which leaves 40 across and 20 down as margin inside the
    // bubble.
    engine::Label& label = AddLabel(own, "Text", "", kBubbleSize - glm::vec2(40.0f, 20.0f));
    label.SetFontSize(44.0f);
    label.SetColor(kTextColour);
    label.SetAlignment(engine::TextAnchor::MiddleCenter);
    auto& box = own.GetGameObject().AddComponent<FloatingTutorialTextBox>();
    box._settings = {parent, own, label, audio};
    return box;
}

void FloatingTutorialTextBox::SetText(std::string text) {
    _settings.text->SetText(std::move(text));
    if (AudioController* audio = _settings.audio.Get()) {
        audio->StartSound(BubbleSound);
    }
    engine::TweenSystem& tweens = engine::TweenSystem::Of(*this);
    engine::Transform& transform = GetTransform();
    // A punch cut short leaves the scale part way, so it is reset to 1 before the next one starts;
    // otherwise quick text changes could leave the bubble the wrong size.
    tweens.Kill(transform);
    transform.SetLocalScale(glm::vec3(1.0f));
    if (!AccessibilityOptions::Of(*this).ReducedMotion()) {
        tweens.PunchScale(transform, glm::vec3(kPunch), kPunchSeconds, 10, 1.0f);
    }
}

void FloatingTutorialTextBox::SetNormalizedPosition(glm::vec2 normalized, bool animate) {
    const glm::vec2 parent = _settings.parentRectTransform->LocalRect().Size();
    const glm::vec2 own = OwnRect().LocalRect().Size();
    // Half the bubble is added because the position is that of its centre, and only the spare room
    // is scaled. In a parent 1080 wide, a bubble 640 wide has 440 to spare: 0 gives 320, 0.5 gives
    // 540 and 1 gives 760, edge to edge.
    const glm::vec2 position = own * 0.5f + normalized * (parent - own);
    engine::TweenSystem::Of(*this).Kill(OwnRect());
    if (animate) {
        AnchorMove(OwnRect(), position, MoveSeconds);
    } else {
        OwnRect().SetAnchoredPosition(position);
    }
}

}  // namespace farmshop
