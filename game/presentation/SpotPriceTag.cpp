#include "game/presentation/SpotPriceTag.h"

#include <string>

#include "engine/core/World.h"

namespace farmshop {
namespace {

using engine::RectTransform;

constexpr glm::vec4 kPanelColour{0.1f, 0.15f, 0.2f, 0.6f};
constexpr glm::vec4 kFillColour{0.42f, 0.78f, 0.33f, 0.9f};
constexpr glm::vec4 kTextColour{1.0f, 1.0f, 1.0f, 1.0f};

RectTransform& Child(engine::World& world, std::string name, RectTransform& parent,
                     glm::vec2 position, glm::vec2 size) {
    RectTransform& rect = RectTransform::CreateObject(world, std::move(name), &parent);
    rect.SetAnchoredPosition(position);
    rect.SetSizeDelta(size);
    return rect;
}

engine::Image& AddImage(RectTransform& rect, std::string sprite, glm::vec4 colour) {
    auto& image = rect.GetGameObject().AddComponent<engine::Image>();
    image.SetSpriteId(std::move(sprite));
    image.SetColor(colour);
    image.SetRaycastTarget(false);
    return image;
}

engine::Label& AddLabel(RectTransform& rect, float fontSize, engine::TextAnchor alignment) {
    auto& label = rect.GetGameObject().AddComponent<engine::Label>();
    label.SetFontSize(fontSize);
    label.SetAlignment(alignment);
    label.SetColor(kTextColour);
    label.SetRaycastTarget(false);
    return label;
}

// The price line's currency icons share one place: a price asks for one currency.
engine::GameObject& CurrencyIcon(engine::World& world, std::string sprite, RectTransform& panel,
                                 glm::vec2 position) {
    const float size = SpotPriceTag::Size * 0.3f;
    RectTransform& icon = Child(world, sprite, panel, position, {size, size});
    AddImage(icon, std::move(sprite), kTextColour);
    return icon.GetGameObject();
}

}  // namespace

engine::Prefab SpotPriceTag::Template() {
    return engine::Prefab("SpotPriceTag", [](engine::GameObject& root) {
        engine::World& world = root.GetWorld();
        auto& rect = root.AddComponent<RectTransform>();
        RectTransform& visuals = RectTransform::CreateObject(world, "Visuals", &rect);
        // The tile hangs just in front of the pad, so the player standing on it stays in view.
        RectTransform& panel = Child(world, "Panel", visuals, {0.0f, -Size * 0.7f}, {Size, Size});
        AddImage(panel, "rounded", kPanelColour);
        RectTransform& fill = Child(world, "Fill", panel, {0.0f, 0.0f}, {Size, 0.0f});
        fill.SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
        fill.SetPivot({0.5f, 0.0f});
        AddImage(fill, "rounded", kFillColour);
        RectTransform& name =
            Child(world, "Name", panel, {0.0f, Size * 0.3f}, {Size * 1.8f, 50.0f});
        const glm::vec2 iconPlace{-Size * 0.28f, 0.0f};
        RectTransform& amount =
            Child(world, "Amount", panel, {Size * 0.15f, 0.0f}, {Size * 0.6f, 70.0f});
        RectTransform& xpLine = Child(world, "XP", panel, {0.0f, -Size * 0.3f}, {Size, 40.0f});
        RectTransform& xpIcon =
            Child(world, "XP Icon", xpLine, {-Size * 0.2f, 0.0f}, {Size * 0.22f, Size * 0.22f});
        AddImage(xpIcon, "xp", kTextColour);
        RectTransform& xpText =
            Child(world, "XP Amount", xpLine, {Size * 0.15f, 0.0f}, {Size * 0.5f, 40.0f});

        Settings settings;
        settings.visualContainer = visuals.GetGameObject();
        settings.nameText = AddLabel(name, 32.0f, engine::TextAnchor::MiddleCenter);
        settings.requiredAmountText = AddLabel(amount, 52.0f, engine::TextAnchor::MiddleLeft);
        settings.fill = fill;
        settings.cashIcon = CurrencyIcon(world, "cash", panel, iconPlace);
        settings.coinIcon = CurrencyIcon(world, "coin", panel, iconPlace);
        settings.premiumIcon = CurrencyIcon(world, "premium", panel, iconPlace);
        settings.videoIcon = CurrencyIcon(world, "skipit", panel, iconPlace);
        settings.rewardedXPText = AddLabel(xpText, 34.0f, engine::TextAnchor::MiddleLeft);
        settings.xpLine = xpLine.GetGameObject();
        // Without the XP line the price sits in the middle of what is left below the name.
        settings.priceShift = Size * 0.15f;
        settings.nameShift = Size * 0.08f;
        root.AddComponent<SpotPriceTag>().Configure(std::move(settings));
    });
}

}  // namespace farmshop
