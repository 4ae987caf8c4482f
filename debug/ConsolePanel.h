#pragma once
// The look both command terminals share: a canvas over the screen in small units (a console
// line, not a popup), and dark translucent panels across its top whose height follows their
// text's lines.
//
//   engine::RectTransform& canvas = AddConsoleCanvas(root);
//   ConsolePanel hints = AddConsolePanel(canvas, "Hints", kConsoleTextTop);
//   hints.Show("<color=#0079FF>he</color>lp");
//
// Traps: the height counts the lines a UiRenderer would wrap only when the world has one with a
// font; without it each line break makes one line.
#include <string>

#include "engine/core/Handle.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"

namespace farmshop {

inline constexpr float kConsoleMargin = 5.0f;       // canvas units from the screen's edges
inline constexpr float kConsoleLineHeight = 20.0f;  // the input line's
inline constexpr float kConsoleTextTop = 30.0f;     // under the input line
inline constexpr int kConsoleSortingOrder = 1000;   // over every popup

// Makes `root` a root canvas in console units: 432x768 reference, a phone's screen at a readable
// size, with the shorter side of a landscape window about as many units.
engine::RectTransform& AddConsoleCanvas(engine::GameObject& root);

// An element stretched across the canvas's width minus the margins, `top` units from its top.
engine::RectTransform& AddConsoleRow(engine::RectTransform& canvas, std::string name, float top,
                                     float height);

struct ConsolePanel {
    engine::Ref<engine::Image> background;
    engine::Ref<engine::Label> text;  // rich text: "<color=#RRGGBB>" runs colour it

    // Shows the text and makes the panel as tall as its lines.
    void Show(std::string shown) const;
};

ConsolePanel AddConsolePanel(engine::RectTransform& canvas, std::string name, float top);

}  // namespace farmshop
