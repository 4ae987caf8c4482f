/*
 * Draws an on/off switch and moves it between two poses. A tap passes the opposite of the getter's
 * value to the setter, then asks the getter again, so the view follows what the setting holds and
 * not what was requested. RefreshView picks the pose for both paths: enabling snaps to it, a tap
 * tweens to it. Awake has to record the handle's resting place before the first refresh, because
 * both handle positions come from it.
 */
#include "game/ui/ToggleButton.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/motion/TweenSystem.h"
#include "game/ui/PopupWidgets.h"

namespace farmshop {
namespace {

constexpr glm::vec2 kRowSize{800.0f, 120.0f};
constexpr glm::vec2 kTrackSize{220.0f, 100.0f};
constexpr glm::vec2 kHandleSize{84.0f, 84.0f};
// Distance of the handle's centre from the track's centre. Half the handle is 42, so its edge
// reaches 56 + 42 = 98 of the track's half width of 110 and leaves a margin of 12.
constexpr float kHandleTravel = 56.0f;
constexpr float kSlideSeconds = 0.2f;
constexpr float kTextSeconds = 0.05f;
// The old text is gone at 0.05 s and the new one grows from 0.1 s to 0.15 s, so the two do not
// overlap and both finish before the 0.2 s slide.
constexpr float kTextGrowDelay = 0.1f;
constexpr glm::vec4 kOffFill{0.45f, 0.5f, 0.56f, 1.0f};
constexpr glm::vec4 kOnFill{0.3f, 0.72f, 0.35f, 1.0f};
constexpr glm::vec4 kOffHandle{0.85f, 0.87f, 0.9f, 1.0f};
constexpr glm::vec4 kOnHandle{1.0f, 1.0f, 1.0f, 1.0f};

// Returns the transform because the texts are shown and hidden by scale, not by activation.
engine::Transform& AddText(engine::RectTransform& track, const std::string& text, float x) {
    engine::Label& label = AddLabel(track, text, text, {120.0f, kTrackSize.y}, {x, 0.0f});
    label.SetFontSize(36.0f);
    return label.GetTransform();
}

// Blends from the colour the image has when the tween reads it. SetTarget ties the tween to the
// image, which is how Kill and Complete find it later.
engine::Tween ColourTween(engine::Image& image, glm::vec4 colour) {
    engine::Ref<engine::Image> target = image;
    return engine::TweenSystem::Of(image)
        .ToVector([target] { return target->Color(); },
                  [target](glm::vec4 value) { target->SetColor(value); }, colour, kSlideSeconds)
        .SetTarget(image);
}

}  // namespace

ToggleButton& ToggleButton::AddRow(engine::RectTransform& parent, const std::string& title) {
    engine::RectTransform& row = AddElement(parent, title, kRowSize);
    AddLabel(row, "Title", title, {440.0f, kRowSize.y}, {-160.0f, 0.0f})
        .SetAlignment(engine::TextAnchor::MiddleLeft);
    engine::Button& button = AddButton(row, "Switch", "rounded", kTrackSize, {270.0f, 0.0f});
    auto& track = RectOf(button);
    // Built at the off place, x = -56. Awake takes the handle's position as "off" and mirrors it
    // to +56 for "on", so moving the knob here moves both ends.
    engine::Image& knob = AddImage(track, "Handle", "circle", kHandleSize, {-kHandleTravel, 0.0f});
    knob.SetRaycastTarget(false);
    auto& toggle = row.GetGameObject().AddComponent<ToggleButton>();
    // The texts sit on the side the handle leaves free.
    toggle.Configure({.button = button,
                      .offText = AddText(track, "OFF", kHandleTravel * 0.6f),
                      .onText = AddText(track, "ON", -kHandleTravel * 0.6f),
                      .handle = RectOf(knob),
                      .fill = *button.GetGameObject().GetComponent<engine::Image>(),
                      .offFillColor = kOffFill,
                      .onFillColor = kOnFill,
                      .offHandleColors = {kOffHandle},
                      .onHandleColors = {kOnHandle},
                      .handleImages = {knob}});
    return toggle;
}

void ToggleButton::Awake() {
    if (const engine::RectTransform* handle = _settings.handle.Get()) {
        _startHandleAnchoredPosition = handle->AnchoredPosition();
        _oppositeHandleAnchoredPosition = {-_startHandleAnchoredPosition.x,
                                           _startHandleAnchoredPosition.y};
    }
    if (engine::Button* button = _settings.button.Get()) {
        button->ClickEvent.Subscribe(this, &ToggleButton::OnToggleClicked);
    }
}

void ToggleButton::OnDestroy() {
    if (engine::Button* button = _settings.button.Get()) {
        button->ClickEvent.Unsubscribe(this, &ToggleButton::OnToggleClicked);
    }
}

void ToggleButton::OnEnable() {
    // The setting may have changed while the switch was disabled, so the pose is read afresh and
    // set without animation.
    RefreshView(false);
}

// Completes the tweens instead of killing them, so a switch hidden halfway through a slide is left
// in its final pose.
void ToggleButton::OnDisable() {
    engine::TweenSystem& tweens = engine::TweenSystem::Of(*this);
    if (engine::RectTransform* handle = _settings.handle.Get()) {
        tweens.Complete(*handle);
    }
    if (engine::Image* fill = _settings.fill.Get()) {
        tweens.Complete(*fill);
    }
    CompleteTextAndImageTweens();
}

void ToggleButton::OnToggleClicked() {
    if (_setter) {
        // IsOn is read before the setter runs, and again by RefreshView afterwards. If the setter
        // leaves the setting as it was, the view returns to the pose it already had.
        _setter(!IsOn());
    }
    RefreshView(true);
}

void ToggleButton::RefreshView(bool animate) {
    const bool on = IsOn();
    engine::TweenSystem& tweens = engine::TweenSystem::Of(*this);
    engine::RectTransform* handle = _settings.handle.Get();
    engine::Image* fill = _settings.fill.Get();
    // The handle and fill are killed where they stand, so a quick second tap slides back from
    // there without a jump. Texts and handle images are brought to their end values first.
    if (handle) {
        tweens.Kill(*handle);
    }
    if (fill) {
        tweens.Kill(*fill);
    }
    CompleteTextAndImageTweens();

    const glm::vec4 fillColour = on ? _settings.onFillColor : _settings.offFillColor;
    const glm::vec2 handlePosition =
        on ? _oppositeHandleAnchoredPosition : _startHandleAnchoredPosition;
    engine::Transform* shown = (on ? _settings.onText : _settings.offText).Get();
    engine::Transform* hidden = (on ? _settings.offText : _settings.onText).Get();
    const std::vector<glm::vec4>& handleColours =
        on ? _settings.onHandleColors : _settings.offHandleColors;
    // The colour list and the image list may differ in length; the shorter one decides. With one
    // colour and two images, the second image keeps its colour.
    const std::size_t images = std::min(handleColours.size(), _settings.handleImages.size());
    if (!animate) {
        if (fill) {
            fill->SetColor(fillColour);
        }
        if (handle) {
            handle->SetAnchoredPosition(handlePosition);
        }
        if (shown) {
            shown->SetLocalScale(glm::vec3(1.0f));
        }
        if (hidden) {
            hidden->SetLocalScale(glm::vec3(0.0f));
        }
        for (std::size_t i = 0; i < images; ++i) {
            if (engine::Image* image = _settings.handleImages[i].Get()) {
                image->SetColor(handleColours[i]);
            }
        }
        return;
    }
    if (fill) {
        ColourTween(*fill, fillColour);
    }
    if (handle) {
        // The tween works on four components, so the position travels in x and y while z and w
        // stay 0.
        engine::Ref<engine::RectTransform> target = *handle;
        tweens
            .ToVector([target] { return glm::vec4(target->AnchoredPosition(), 0.0f, 0.0f); },
                      [target](glm::vec4 value) { target->SetAnchoredPosition(value); },
                      glm::vec4(handlePosition, 0.0f, 0.0f), kSlideSeconds)
            .SetTarget(*handle);
    }
    if (hidden) {
        tweens.Scale(*hidden, 0.0f, kTextSeconds);
    }
    if (shown) {
        tweens.Scale(*shown, 1.0f, kTextSeconds).SetDelay(kTextGrowDelay);
    }
    for (std::size_t i = 0; i < images; ++i) {
        if (engine::Image* image = _settings.handleImages[i].Get()) {
            ColourTween(*image, handleColours[i]);
        }
    }
}

void ToggleButton::CompleteTextAndImageTweens() {
    engine::TweenSystem& tweens = engine::TweenSystem::Of(*this);
    // Both texts are completed, since after a tap one is shrinking while the other waits or grows.
    for (const engine::Ref<engine::Transform>& text : {_settings.offText, _settings.onText}) {
        if (engine::Transform* transform = text.Get()) {
            tweens.Complete(*transform);
        }
    }
    for (const engine::Ref<engine::Image>& image : _settings.handleImages) {
        if (engine::Image* live = image.Get()) {
            tweens.Complete(*live);
        }
    }
}

}  // namespace farmshop
