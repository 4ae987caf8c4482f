/*
 * Builds popup layouts in code from small steps that feed each other: AddElement makes a placed
 * rectangle, AddImage and AddLabel put a widget on one, and the button builders start from
 * AddImage. AddPopupFrame combines them into the dimmed view, titled panel, close button and
 * content column. It returns pointers to these parts in a PopupFrame, whose PopupSettings then
 * turns them into the settings a Popup is configured with.
 */
#include "game/ui/PopupWidgets.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/LayoutGroup.h"

namespace farmshop {

engine::RectTransform& AddElement(engine::RectTransform& parent, std::string name, glm::vec2 size,
                                  glm::vec2 position) {
    auto& rect = engine::RectTransform::CreateObject(parent.GetWorld(), std::move(name), &parent);
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(position);
    return rect;
}

engine::Image& AddImage(engine::RectTransform& parent, std::string name, std::string sprite,
                        glm::vec2 size, glm::vec2 position) {
    auto& image = AddElement(parent, std::move(name), size, position)
                      .GetGameObject()
                      .AddComponent<engine::Image>();
    image.SetSpriteId(std::move(sprite));
    return image;
}

engine::Label& AddLabel(engine::RectTransform& parent, std::string name, std::string text,
                        glm::vec2 size, glm::vec2 position) {
    auto& label = AddElement(parent, std::move(name), size, position)
                      .GetGameObject()
                      .AddComponent<engine::Label>();
    label.SetText(std::move(text));
    label.SetRaycastTarget(false);
    return label;
}

engine::Button& AddButton(engine::RectTransform& parent, std::string name, std::string sprite,
                          glm::vec2 size, glm::vec2 position) {
    // Image and Button share one object, so a caller can tint a button through the Image found on
    // the button's own object.
    engine::Image& image = AddImage(parent, std::move(name), std::move(sprite), size, position);
    return image.GetGameObject().AddComponent<engine::Button>();
}

engine::Button& AddTextButton(engine::RectTransform& parent, std::string name, std::string sprite,
                              std::string caption, glm::vec2 size, glm::vec2 position) {
    engine::Button& button = AddButton(parent, std::move(name), std::move(sprite), size, position);
    AddLabel(RectOf(button), "Caption", std::move(caption), size);
    return button;
}

engine::RectTransform& RectOf(const engine::Component& widget) {
    // The widget's object must already have a RectTransform, as everything made through AddElement
    // does; the result is dereferenced without a check.
    return *widget.GetGameObject().GetComponent<engine::RectTransform>();
}

void StretchOverParent(engine::RectTransform& rect) {
    // With the anchors on the parent's corners, the size delta is added to the parent's size, so
    // the zero delta set next means exactly as large as the parent, also after the parent resizes.
    rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rect.SetSizeDelta({0.0f, 0.0f});
    rect.SetAnchoredPosition({0.0f, 0.0f});
}

Popup::Settings PopupFrame::PopupSettings() const {
    // Needs a frame filled in by AddPopupFrame, since view and panel are dereferenced here.
    Popup::Settings settings;
    settings.view = view->GetGameObject();
    settings.animationScaleContainer = panel->GetGameObject().GetTransform();
    settings.closeButton = closeButton;
    return settings;
}

PopupFrame AddPopupFrame(engine::GameObject& root, std::string title, glm::vec2 panelSize) {
    constexpr float kTitleHeight = 140.0f;
    constexpr float kCloseSize = 110.0f;
    constexpr float kTitleFontSize = 64.0f;
    constexpr glm::vec4 kTitleColour{0.95f, 0.76f, 0.31f, 1.0f};  // the panel's gold rim
    auto& rect = root.AddComponent<engine::RectTransform>();
    StretchOverParent(rect);
    PopupFrame frame;
    // No size is passed because StretchOverParent below sets the final one.
    engine::Image& dim = AddImage(rect, "View", "", {});
    dim.SetColor({0.0f, 0.0f, 0.0f, 0.6f});
    frame.view = dim.GetGameObject().GetComponent<engine::RectTransform>();
    StretchOverParent(*frame.view);
    engine::Image& panel = AddImage(*frame.view, "Panel", "ui/popups/panel", panelSize);
    frame.panel = panel.GetGameObject().GetComponent<engine::RectTransform>();
    // Leaving one close button's width free on both sides keeps the heading centred and clear of
    // the button: a panel 960 wide gives 960 - 220 = 740. At a height of 1540 the title's middle
    // is at (1540 - 140) / 2 = 700, so its top edge meets the panel's at 770.
    engine::Label& heading = AddLabel(*frame.panel, "Title", std::move(title),
                                      {panelSize.x - 2.0f * kCloseSize, kTitleHeight},
                                      {0.0f, (panelSize.y - kTitleHeight) * 0.5f});
    heading.SetFontSize(kTitleFontSize);
    heading.SetColor(kTitleColour);
    // Half of panel size minus button size puts the button flush in the top right corner: for 960
    // by 1540 its centre is (425, 715), and adding 55 reaches the corner at (480, 770).
    frame.closeButton =
        &AddButton(*frame.panel, "CloseButton", "ui/buttons/close", {kCloseSize, kCloseSize},
                   (panelSize - glm::vec2(kCloseSize)) * 0.5f);
    // Fills what the title leaves. A panel 1540 high gives a content height of 1400 centred at
    // -70, so it runs from the bottom edge at -770 up to 630, where the title begins.
    frame.content = &AddElement(*frame.panel, "Content", {panelSize.x, panelSize.y - kTitleHeight},
                                {0.0f, -kTitleHeight * 0.5f});
    auto& column = frame.content->GetGameObject().AddComponent<engine::VerticalLayoutGroup>();
    column.SetSpacing(30.0f);
    column.SetChildAlignment(engine::TextAnchor::UpperCenter);
    return frame;
}

}  // namespace farmshop
