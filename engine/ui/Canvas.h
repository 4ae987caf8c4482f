#pragma once
// Canvas: the root of a tree of UI elements drawn over the screen, and the way it scales.
//
//   RectTransform& root = RectTransform::CreateObject(world, "HUD");
//   Canvas& canvas = root.GetGameObject().AddComponent<Canvas>();
//   root.GetGameObject().AddComponent<GraphicRaycaster>();    // so its widgets get touches
//   canvas.SetReferenceResolution({1080, 1920});
//   canvas.SetMatchWidthOrHeight(0.5f);
//
// A root canvas covers the world's Screen. Its scale factor follows the screen the way mobile
// canvas scalers do: with w = log2(screen width / reference width) and h likewise for heights,
// scale factor = 2^(w + (h − w) × match), so match 0 keeps the reference width on screen, 1 the
// reference height. In Expand mode the scale factor is the smaller of the two ratios instead, so
// the whole reference rectangle fits on any screen shape (a portrait layout in a landscape
// window). A root canvas's UI scale multiplies that factor (a player's larger or smaller UI),
// though a UI scale above 1 grows it only as far as the reference width still fits the safe
// area's width: layouts made for that width would overlap beyond it. So on a portrait phone,
// whose width the reference already fills, only smaller scales show. Its size in canvas units
// is the screen size / scale factor.
//
// Draw order: root canvases draw by sorting order (higher on top; equal orders in scene order,
// later on top); inside a canvas, later siblings and children draw over earlier ones. A nested
// canvas draws inside its parent's order unless it overrides sorting, which gives it its own
// place among the root canvases. A disabled canvas draws nothing below it and takes no touches.
//
// Traps: scale factor and size are always the root canvas's, also when asked of a nested one.
// The canvas adds a RectTransform to its object when it wakes if there is none.
#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {

struct Screen;

enum class ScreenMatchMode { MatchWidthOrHeight, Expand };

class Canvas : public Component {
public:
    int SortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order) { _sortingOrder = order; }
    bool OverrideSorting() const { return _overrideSorting; }
    void SetOverrideSorting(bool enabled) { _overrideSorting = enabled; }

    glm::vec2 ReferenceResolution() const { return _referenceResolution; }
    // Both sides must be positive; other values are refused with an error.
    void SetReferenceResolution(glm::vec2 resolution);
    float MatchWidthOrHeight() const { return _match; }
    void SetMatchWidthOrHeight(float match);  // clamped to 0..1
    ScreenMatchMode MatchMode() const { return _matchMode; }
    void SetScreenMatchMode(ScreenMatchMode mode) { _matchMode = mode; }
    float UiScale() const { return _uiScale; }
    // Must be positive; other values are refused with an error.
    void SetUiScale(float scale);

    bool IsRootCanvas() const;
    const Canvas& RootCanvas() const;
    float ScaleFactor() const;
    glm::vec2 Size() const;

    // The topmost canvas among the object and its ancestors, or null.
    static Canvas* RootOf(const GameObject& object);

protected:
    void Awake() override;

private:
    float OwnScaleFactor() const;
    // The factor the screen alone gives, before the UI scale.
    float ScreenFactor(const Screen& screen) const;

    int _sortingOrder = 0;
    bool _overrideSorting = false;
    glm::vec2 _referenceResolution{1080.0f, 1920.0f};
    float _match = 0.0f;
    ScreenMatchMode _matchMode = ScreenMatchMode::MatchWidthOrHeight;
    float _uiScale = 1.0f;
};

}  // namespace engine
