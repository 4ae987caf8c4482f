/*
 * Builds the consoles' canvas and panels and sizes a panel to its text. Rows hang from the
 * canvas's top edge and stretch with its width. Show estimates how many rows the text will wrap to
 * and sets the height from that, so the font size and padding used for the estimate have to be the
 * ones the label is built with.
 */
#include "debug/ConsolePanel.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiRenderer.h"
#include "game/ui/PopupWidgets.h"

namespace farmshop {
namespace {

constexpr glm::vec2 kReferenceResolution{432.0f, 768.0f};
constexpr float kFontSize = 12.0f;
constexpr float kRowHeight = 1.15f * kFontSize;  // a line of the UI font at that size, gap included
constexpr float kPadding = 4.0f;
constexpr glm::vec4 kPanelColour{0.05f, 0.06f, 0.09f, 0.82f};
constexpr glm::vec4 kTextColour{0.92f, 0.94f, 0.96f, 1.0f};

// The rows the text takes across the panel: its lines, each as many rows as its width in the
// renderer's font needs.
int Rows(const engine::Label& label, std::string_view text) {
    const auto* canvas = label.GetGameObject().GetComponentInParent<engine::Canvas>();
    engine::UiRenderer* renderer = label.GetWorld().FindModule<engine::UiRenderer>();
    if (canvas == nullptr) {
        return 1;
    }
    const float scale = canvas->ScaleFactor();
    // A canvas 432 units wide leaves 432 - 2 * (5 + 4) = 414 units for text.
    const float width = canvas->Size().x - 2.0f * (kConsoleMargin + kPadding);
    int rows = 0;
    for (std::size_t start = 0; start <= text.size();) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        // Measured at the scaled font size, then divided by the scale to compare with the width in
        // canvas units.
        const float lineWidth =
            renderer != nullptr
                ? renderer->TextWidth(text.substr(start, end - start), kFontSize * scale, true) /
                      scale
                : 0.0f;
        // At 414 units a 500-unit line takes 2 rows; an empty line measures 0 and still takes 1.
        rows += std::max(1, static_cast<int>(std::ceil(lineWidth / width)));
        start = end + 1;
    }
    return rows;
}

}  // namespace

engine::RectTransform& AddConsoleCanvas(engine::GameObject& root) {
    auto& rect = root.AddComponent<engine::RectTransform>();
    auto& canvas = root.AddComponent<engine::Canvas>();
    canvas.SetReferenceResolution(kReferenceResolution);
    canvas.SetMatchWidthOrHeight(0.5f);
    canvas.SetSortingOrder(kConsoleSortingOrder);
    return rect;
}

engine::RectTransform& AddConsoleRow(engine::RectTransform& canvas, std::string name, float top,
                                     float height) {
    engine::RectTransform& row = AddElement(canvas, std::move(name), {});
    // Anchored to both top corners, so the size delta's x is relative: -10 leaves 5 units free on
    // each side. The pivot on the top edge makes a change of height grow the row downwards.
    row.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    row.SetPivot({0.5f, 1.0f});
    row.SetSizeDelta({-2.0f * kConsoleMargin, height});
    row.SetAnchoredPosition({0.0f, -top});
    return row;
}

ConsolePanel AddConsolePanel(engine::RectTransform& canvas, std::string name, float top) {
    engine::RectTransform& row = AddConsoleRow(canvas, std::move(name), top, kRowHeight);
    auto& background = row.GetGameObject().AddComponent<engine::Image>();
    background.SetSpriteId("square");
    background.SetColor(kPanelColour);
    background.SetRaycastTarget(false);
    engine::Label& text = AddLabel(row, "Text", "", {});
    StretchOverParent(RectOf(text));
    // On a stretched element, -8 on both axes leaves the 4 units of padding at each edge.
    RectOf(text).SetSizeDelta(glm::vec2(-2.0f * kPadding));
    text.SetFontSize(kFontSize);
    text.SetColor(kTextColour);
    text.SetAlignment(engine::TextAnchor::UpperLeft);
    text.SetRichText(true);
    return {.background = background, .text = text};
}

void ConsolePanel::Show(std::string shown) const {
    engine::Label* label = text.Get();
    engine::Image* panel = background.Get();
    if (label == nullptr || panel == nullptr) {
        return;
    }
    engine::RectTransform& rect = RectOf(*panel);
    const auto rows = static_cast<float>(Rows(*label, shown));
    // Three rows give 3 * 13.8 + 8 = 49.4 units. The x stays as it was, since it carries the
    // margins.
    rect.SetSizeDelta({rect.SizeDelta().x, rows * kRowHeight + 2.0f * kPadding});
    label->SetText(std::move(shown));
}

}  // namespace farmshop
