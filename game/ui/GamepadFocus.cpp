/*
 * Each frame, Update picks the object whose buttons the pad may reach, reads a direction, makes
 * sure the focus lies within that object, and then reveals the outline, moves the focus or submits
 * the button. The focus is remembered between frames and checked against the current scope before
 * use. The outline's enabled state also steers the logic: while it is hidden, a press reveals it
 * and does nothing else.
 */
#include "game/ui/GamepadFocus.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"
#include "game/ui/PopupManager.h"
#include "game/ui/PopupWidgets.h"

namespace farmshop {
namespace {

constexpr float kStickFlick = 0.5f;        // a tilt this long moves the focus once
constexpr float kHighlightMargin = 18.0f;  // canvas units around the focused button
constexpr float kPulseAmount = 0.04f;      // of the outline's size
constexpr float kPulsePerSecond = 5.0f;    // radians

struct PadDirection {
    engine::GamepadButton button;
    engine::NavigationDirection direction;
};
constexpr PadDirection kPadDirections[] = {
    {engine::GamepadButton::DPadUp, engine::NavigationDirection::Up},
    {engine::GamepadButton::DPadDown, engine::NavigationDirection::Down},
    {engine::GamepadButton::DPadLeft, engine::NavigationDirection::Left},
    {engine::GamepadButton::DPadRight, engine::NavigationDirection::Right},
};

// The longer axis wins and a tie goes to the vertical one: (0.6, -0.3) gives Right, (0.4, -0.5)
// gives Down.
engine::NavigationDirection StickDirection(glm::vec2 stick) {
    if (std::abs(stick.x) > std::abs(stick.y)) {
        return stick.x > 0.0f ? engine::NavigationDirection::Right
                              : engine::NavigationDirection::Left;
    }
    return stick.y > 0.0f ? engine::NavigationDirection::Up : engine::NavigationDirection::Down;
}

// Sibling indices from the root down: what is drawn later compares greater.
std::vector<std::size_t> DrawPath(const engine::Transform& transform) {
    // Vectors compare element by element, so {0, 3} is above {0, 2}, and a child at {0, 2, 1} is
    // above its parent {0, 2}. The walk collects indices from the leaf upwards, hence the
    // reversal.
    std::vector<std::size_t> path;
    for (const engine::Transform* at = &transform; at != nullptr; at = at->Parent()) {
        path.push_back(at->SiblingIndex());
    }
    std::ranges::reverse(path);
    return path;
}

}  // namespace

GamepadFocus& GamepadFocus::Create(engine::RectTransform& screen, engine::Ref<PopupManager> popups,
                                   engine::RectTransform& hud) {
    engine::Image& outline = AddImage(screen, "Gamepad Focus", "ui/focus/outline", {0.0f, 0.0f});
    outline.SetRaycastTarget(false);  // a tap goes to the button under it
    auto& focus = outline.GetGameObject().AddComponent<GamepadFocus>();
    focus.Configure({.popups = std::move(popups), .hud = hud, .highlight = outline});
    return focus;
}

bool GamepadFocus::HighlightShown() const {
    const engine::Image* highlight = _settings.highlight.Get();
    return highlight != nullptr && highlight->Enabled();
}

void GamepadFocus::Update() {
    const engine::Input& input = GetWorld().Module<engine::Input>();
    engine::GameObject* scope = input.GamepadInUse() ? Scope() : nullptr;
    if (scope == nullptr) {
        ShowHighlight(false);
        _stickTilted = false;
        return;
    }
    const engine::RectTransform* hud = _settings.hud.Get();
    // Scope returns either a popup's object or the HUD's, so anything but the HUD means a popup;
    // without a HUD, a scope can only be a popup.
    const bool popupOpen = hud == nullptr || scope != &hud->GetGameObject();
    // Read before the focus is checked, so the stick's tilt is tracked even in frames where the
    // scope has no button to focus.
    const std::optional<engine::NavigationDirection> direction = PressedDirection(input, popupOpen);
    engine::Selectable* focused = KeepFocusIn(*scope);
    if (focused == nullptr) {
        ShowHighlight(false);
        return;
    }
    if (!HighlightShown()) {
        ShowHighlight(true);  // this press only shows where the focus is
    } else if (direction) {
        // The list is gathered afresh for each move because it holds plain pointers, and buttons
        // may have come or gone since the last one. With no neighbour in that direction the focus
        // stays where it is.
        CollectSelectables(*scope, _choices);
        if (engine::Selectable* next = FindNeighbour(_choices, *focused, *direction)) {
            focused = next;
            _focused = next;
            ScrollIntoView(*next);
        }
    } else if (input.GetGamepadButtonDown(engine::GamepadButton::South)) {
        Submit(*focused);
    }
    // Runs every frame the outline is shown, since the pulse changes and the button itself may
    // move, for example while scrolling.
    PlaceHighlight(*focused);
}

engine::GameObject* GamepadFocus::Scope() const {
    const PopupManager* popups = _settings.popups.Get();
    engine::RectTransform* hud = _settings.hud.Get();
    const Popup* top = nullptr;
    std::vector<std::size_t> topPath;
    for (const Popup* popup : popups != nullptr ? popups->GetOpenPopups() : std::vector<Popup*>{}) {
        std::vector<std::size_t> path = DrawPath(popup->GetTransform());
        // The greatest draw path wins, whatever order the popups are listed in.
        if (top == nullptr || path > topPath) {
            top = popup;
            topPath = std::move(path);
        }
    }
    if (top != nullptr) {
        return &top->GetGameObject();
    }
    return hud != nullptr ? &hud->GetGameObject() : nullptr;
}

// Keeps the current focus while it is still selectable under the scope, and otherwise takes the
// first selectable there. The result is null when the scope has none, which makes Update hide the
// outline.
engine::Selectable* GamepadFocus::KeepFocusIn(const engine::GameObject& scope) {
    engine::Selectable* focused = _focused.Get();
    if (focused == nullptr || !engine::IsSelectableUnder(scope, *focused)) {
        CollectSelectables(scope, _choices);
        focused = engine::FirstSelectable(_choices);
        _focused = focused;
    }
    return focused;
}

// The d-pad goes first, in table order, and returns without touching the stick's state. The stick
// counts only on the frame it crosses the threshold: tilts of 0.3, 0.6, 0.7, 0.4 and 0.5 give a
// direction at 0.6 and again at 0.5. It must drop below 0.5 before it can move the focus again.
std::optional<engine::NavigationDirection> GamepadFocus::PressedDirection(
    const engine::Input& input, bool stickNavigates) {
    for (const PadDirection& pad : kPadDirections) {
        if (input.GetGamepadButtonDown(pad.button)) {
            return pad.direction;
        }
    }
    const glm::vec2 stick = input.GamepadStick();
    const bool tilted = stickNavigates && glm::length(stick) >= kStickFlick;
    const bool flicked = tilted && !_stickTilted;
    _stickTilted = tilted;
    if (flicked) {
        return StickDirection(stick);
    }
    return std::nullopt;
}

void GamepadFocus::ScrollIntoView(const engine::Selectable& focused) {
    auto* scroll = focused.GetGameObject().GetComponentInParent<engine::ScrollView>();
    const auto* rect = focused.GetComponent<engine::RectTransform>();
    if (scroll != nullptr && rect != nullptr) {
        scroll->ScrollIntoView(*rect);
    }
}

void GamepadFocus::ShowHighlight(bool shown) {
    if (engine::Image* highlight = _settings.highlight.Get()) {
        highlight->SetEnabled(shown);
    }
}

void GamepadFocus::PlaceHighlight(const engine::Selectable& focused) {
    engine::Image* image = _settings.highlight.Get();
    auto* highlight = image != nullptr ? image->GetComponent<engine::RectTransform>() : nullptr;
    const auto* target = focused.GetComponent<engine::RectTransform>();
    const engine::RectTransform* parent = highlight != nullptr ? highlight->ParentRect() : nullptr;
    // Besides missing rectangles, this keeps a parent without width from causing a division by
    // zero below.
    if (target == nullptr || parent == nullptr || parent->LocalRect().width <= 0.0f) {
        return;
    }
    // The target is measured on screen but the outline is sized in its parent's units. If the
    // parent is 1080 units wide and covers 2160 on screen, the scale is 2; a button 400 wide
    // becomes 200 units, plus 18 on either side makes 236, which the pulse varies between about
    // 227 and 245.
    const float screenPerUnit = parent->ScreenRect().width / parent->LocalRect().width;
    const float pulse =
        1.0f + kPulseAmount * std::sin(static_cast<float>(GetWorld().GetTime().UnscaledTime()) *
                                       kPulsePerSecond);
    const engine::Rect rect = target->ScreenRect();
    highlight->SetSizeDelta((rect.Size() / screenPerUnit + 2.0f * kHighlightMargin) * pulse);
    highlight->SetScreenPosition(rect.Center());
}

}  // namespace farmshop
