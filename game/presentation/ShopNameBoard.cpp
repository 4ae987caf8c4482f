/*
 * Builds a shop's name board and refits it in every frame it is visible. Template assembles the
 * widgets and hands them to Configure, Init supplies the anchor and the text, and LateUpdate runs
 * the base class first, then sizes the panel and keeps it under the top bar.
 */
#include "game/presentation/ShopNameBoard.h"

#include <algorithm>
#include <utility>

#include "engine/core/World.h"
#include "engine/ui/Image.h"

namespace farmshop {
namespace {

using engine::RectTransform;

// Painted wood with cream letters, the colours of the shop's counters.
constexpr glm::vec4 kBoardColour{0.42f, 0.26f, 0.15f, 0.95f};
constexpr glm::vec4 kTextColour{1.0f, 0.96f, 0.86f, 1.0f};
constexpr float kPadding = 20.0f;  // between the name and the panel's ends
constexpr float kLeastWidth = 120.0f;

}  // namespace

engine::Prefab ShopNameBoard::Template() {
    return engine::Prefab("ShopNameBoard", [](engine::GameObject& root) {
        engine::World& world = root.GetWorld();
        auto& rect = root.AddComponent<RectTransform>();
        RectTransform& visuals = RectTransform::CreateObject(world, "Visuals", &rect);
        RectTransform& panel = RectTransform::CreateObject(world, "Panel", &visuals);
        panel.SetSizeDelta({kLeastWidth, Height});
        auto& image = panel.GetGameObject().AddComponent<engine::Image>();
        image.SetSpriteId("rounded");
        image.SetColor(kBoardColour);
        image.SetRaycastTarget(false);
        RectTransform& name = RectTransform::CreateObject(world, "Name", &panel);
        name.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
        auto& label = name.GetGameObject().AddComponent<engine::Label>();
        label.SetFontSize(FontSize);
        label.SetAlignment(engine::TextAnchor::MiddleCenter);
        label.SetColor(kTextColour);
        label.SetRaycastTarget(false);
        // Settings is filled by position, so this order must match its members: container, panel,
        // label.
        root.AddComponent<ShopNameBoard>().Configure({visuals.GetGameObject(), panel, label});
    });
}

void ShopNameBoard::Init(engine::Transform& anchor, std::string name) {
    _anchor = anchor;
    if (engine::Label* label = _settings.nameText.Get()) {
        label->SetText(std::move(name));
    }
}

void ShopNameBoard::LateUpdate() {
    OverlayElement::LateUpdate();
    const engine::GameObject* visuals = VisualContainer();
    RectTransform* panel = _settings.panel.Get();
    if (!Shown() || visuals == nullptr || !visuals->ActiveSelf() || panel == nullptr) {
        return;
    }
    const float pixelsPerUnit = PixelsPerUnit();
    // The scale is a divisor in KeepBelowTopBar, so zero or less ends this frame's layout here.
    if (pixelsPerUnit <= 0.0f) {
        return;
    }
    const float text = TextWidth(_settings.nameText.Get(), pixelsPerUnit);
    // A name 200 units wide gives 240; one of 60 would give 100 and gets the least width of 120.
    panel->SetSizeDelta({std::max(kLeastWidth, text + 2.0f * kPadding), Height});
    KeepBelowTopBar(*panel, pixelsPerUnit);
}

void ShopNameBoard::KeepBelowTopBar(RectTransform& panel, float pixelsPerUnit) {
    const RectTransform& root = *GetRectTransform();
    const float door = root.AnchorMin().y * root.ParentRect()->LocalRect().height;
    const engine::ScreenRect& safe = GetWorld().GetScreen().safeArea;
    // The highest centre the panel may have: the safe area's top in canvas units, less the bar and
    // half the panel. With a top of 1080 that is 1080 - 130 - 30 = 920.
    const float highest = (safe.y + safe.height) / pixelsPerUnit - TopBarHeight - Height * 0.5f;
    // The offset is never positive: with a limit of 920, a door at 950 lowers the panel by 30, and
    // one at 800 leaves it at the door.
    panel.SetAnchoredPosition({0.0f, std::min(0.0f, highest - door)});
}

}  // namespace farmshop
