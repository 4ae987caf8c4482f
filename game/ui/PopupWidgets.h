#pragma once
// Small builders for the code-made layouts of the popups. Each adds one child element, centred
// on a point given from the middle of its parent, in canvas units. Labels let touches through,
// so a price on a button never keeps the tap from the button.
#include <string>

#include <glm/glm.hpp>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/Popup.h"

namespace farmshop {

// Under the numbers and titles of the HUD and popups, so they read on any background.
inline constexpr glm::vec4 kTextShadow{0.05f, 0.08f, 0.12f, 0.7f};

engine::RectTransform& AddElement(engine::RectTransform& parent, std::string name, glm::vec2 size,
                                  glm::vec2 position = {});
engine::Image& AddImage(engine::RectTransform& parent, std::string name, std::string sprite,
                        glm::vec2 size, glm::vec2 position = {});
engine::Label& AddLabel(engine::RectTransform& parent, std::string name, std::string text,
                        glm::vec2 size, glm::vec2 position = {});
// An image that takes taps.
engine::Button& AddButton(engine::RectTransform& parent, std::string name, std::string sprite,
                          glm::vec2 size, glm::vec2 position = {});
// A button with a caption over it.
engine::Button& AddTextButton(engine::RectTransform& parent, std::string name, std::string sprite,
                              std::string caption, glm::vec2 size, glm::vec2 position = {});
// The rectangle of a widget these builders made.
engine::RectTransform& RectOf(const engine::Component& widget);
// Makes the element cover its parent's rectangle.
void StretchOverParent(engine::RectTransform& rect);

// The common frame of a full-screen popup on the popup's own object: a view over the whole
// parent that dims what lies behind it and catches its touches, and in it a titled panel (the
// scale container of the open and close animations) with a close button and a content column.
struct PopupFrame {
    engine::RectTransform* view = nullptr;
    engine::RectTransform* panel = nullptr;
    engine::RectTransform* content = nullptr;  // lays its children out top to bottom
    engine::Button* closeButton = nullptr;

    Popup::Settings PopupSettings() const;
};
PopupFrame AddPopupFrame(engine::GameObject& root, std::string title, glm::vec2 panelSize);

}  // namespace farmshop
