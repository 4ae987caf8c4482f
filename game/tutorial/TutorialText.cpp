/*
 * Builds the instruction box inside its slot and animates it by scale alone. Two nested layers are
 * scaled separately: the outer one pulses for ever, while the inner container goes between 0 and 1
 * to show and hide the box, so the two animations never write to the same transform. Setting a
 * text, hiding and completing each kill the container's tweens before starting their own, so the
 * latest call wins.
 */
#include "game/tutorial/TutorialText.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/motion/TweenSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/session/AccessibilityOptions.h"
#include "game/ui/PopupWidgets.h"

namespace farmshop {
namespace {

constexpr glm::vec4 kPanelColour{1.0f, 0.97f, 0.88f, 0.95f};
constexpr glm::vec4 kTextColour{0.2f, 0.16f, 0.1f, 1.0f};
constexpr float kFontSize = 44.0f;
constexpr float kMarkSize = 90.0f;
constexpr float kPopPunch = 0.12f;
constexpr float kPopSeconds = 0.3f;
// The tick stays a moment before the box goes, so the player sees the step was done.
constexpr float kHoldSeconds = 0.1f;

}  // namespace

TutorialText& TutorialText::Create(engine::RectTransform& slot) {
    engine::RectTransform& pulse = AddElement(slot, "Pulse", {});
    StretchOverParent(pulse);
    engine::RectTransform& container = AddElement(pulse, "Container", {});
    StretchOverParent(container);
    engine::Image& panel = AddImage(container, "Panel", "rounded", {});
    panel.SetColor(kPanelColour);
    panel.SetRaycastTarget(false);
    auto& panelRect = *panel.GetGameObject().GetComponent<engine::RectTransform>();
    StretchOverParent(panelRect);
    engine::Label& label = AddLabel(container, "Text", "", {});
    auto& labelRect = *label.GetGameObject().GetComponent<engine::RectTransform>();
    StretchOverParent(labelRect);
    // On a stretched rectangle the size delta is added to the parent's size: the text is 180 units
    // narrower than the box, 90 on each side, and 20 shorter.
    labelRect.SetSizeDelta({-2.0f * kMarkSize, -20.0f});
    label.SetFontSize(kFontSize);
    label.SetColor(kTextColour);
    label.SetAlignment(engine::TextAnchor::MiddleCenter);
    // Puts the tick's right edge 20 units inside the box. For a slot 900 wide, (900 - 90) / 2 - 20
    // = 385 is the tick's centre, and its edge is at 430 of 450. The slot's size delta is read as
    // its width, so the slot must have a fixed width rather than stretch.
    const float markX = (slot.SizeDelta().x - kMarkSize) * 0.5f - 20.0f;
    engine::Image& mark =
        AddImage(container, "Done", "check", {kMarkSize, kMarkSize}, {markX, 0.0f});
    mark.SetRaycastTarget(false);
    mark.GetGameObject().SetActive(false);

    auto& box = slot.GetGameObject().AddComponent<TutorialText>();
    box._settings = {container.GetTransform(), pulse.GetTransform(), label, mark};
    // Activated last, because `Awake` uses the settings without checking them.
    slot.GetGameObject().SetActive(true);
    return box;
}

void TutorialText::Awake() {
    engine::TweenSystem::Of(*this)
        .Scale(*_settings.pulseContainer.Get(), PulseScale, PulseSeconds)
        .SetEase(engine::Ease::InOutQuad)
        .SetLoops(-1, engine::LoopType::Yoyo);
    // At scale 0 nothing is visible, so the box stays hidden until the first `SetText`, although
    // the pulse is already running.
    _settings.container->SetLocalScale(glm::vec3(0.0f));
}

void TutorialText::SetText(std::string text) {
    _settings.text->SetText(std::move(text));
    // Clears the tick that the previous step's `Complete` left on.
    _settings.doneMark->GetGameObject().SetActive(false);
    engine::Transform& container = *_settings.container.Get();
    engine::TweenSystem& tweens = engine::TweenSystem::Of(*this);
    tweens.Kill(container);
    // Scales from the current size, so a half-hidden box grows back from where it was, and a fully
    // shown one only changes its text.
    tweens.Scale(container, 1.0f, ShowSeconds)
        .SetEase(AccessibilityOptions::Of(*this).MotionEase(engine::Ease::OutBack));
}

void TutorialText::Hide() {
    engine::Transform& container = *_settings.container.Get();
    engine::TweenSystem& tweens = engine::TweenSystem::Of(*this);
    tweens.Kill(container);
    tweens.Scale(container, 0.0f, ShowSeconds)
        .SetEase(AccessibilityOptions::Of(*this).MotionEase(engine::Ease::InBack));
}

void TutorialText::Complete() {
    _settings.doneMark->GetGameObject().SetActive(true);
    engine::Transform& container = *_settings.container.Get();
    engine::TweenSystem& tweens = engine::TweenSystem::Of(*this);
    tweens.Kill(container);
    // The step may finish while the box is still popping in; the punch has to start from full
    // size.
    container.SetLocalScale(glm::vec3(1.0f));
    // Reduced motion holds the box still for the punch's time, so the step keeps its pace.
    const AccessibilityOptions& options = AccessibilityOptions::Of(*this);
    engine::Sequence sequence = tweens.CreateSequence();
    if (!options.ReducedMotion()) {
        sequence.Append(tweens.PunchScale(container, glm::vec3(kPopPunch), kPopSeconds));
    } else {
        sequence.AppendInterval(kPopSeconds);
    }
    // The whole run takes 0.3 + 0.1 + 0.3 = 0.7 seconds with or without the punch. Targeting the
    // container lets the kill in `SetText` or `Hide` stop the sequence, which would otherwise
    // shrink the next instruction away.
    sequence.AppendInterval(kHoldSeconds)
        .Append(tweens.Scale(container, 0.0f, ShowSeconds)
                    .SetEase(options.MotionEase(engine::Ease::InBack)))
        .SetTarget(container);
}

}  // namespace farmshop
