/*
 * Builds the price tag's widgets and lays them out again in every frame the tag is visible.
 * LateUpdate runs the base class, then FitToText measures the texts and sets the panel's width,
 * and StandBesidePad uses that size to choose a side of the pad and aim the pointer. The choice
 * itself sits in Place, a static function that works only on its arguments. Sizes are in canvas
 * units, so pixel values are divided by the pixels per unit first. The positions given in Template
 * are starting values, many of which the layout overwrites.
 */
#include "game/presentation/SpotPriceTag.h"

#include <algorithm>
#include <string>

#include "engine/core/Camera.h"
#include "engine/core/World.h"
#include "game/presentation/CueTint.h"
#include "game/world/ShopBuilder.h"

namespace farmshop {
namespace {

using engine::RectTransform;

constexpr glm::vec4 kPanelColour{0.1f, 0.15f, 0.2f, 0.6f};
constexpr float kFillAlpha = 0.9f;
constexpr glm::vec4 kTextColour{1.0f, 1.0f, 1.0f, 1.0f};
// 170 * 0.3 = 51 units; FitToText reserves this width in the price line whichever icon is showing.
constexpr float kCurrencyIconSize = SpotPriceTag::Size * 0.3f;
constexpr float kPadding = 22.0f;  // between the text and the panel's sides
constexpr float kGap = 8.0f;       // between an icon and its text
// The pointer starts a little outside the pad's rim, so the rim stays whole.
constexpr float kPadClearance = 1.2f;
// The panel's centre stands this share of its height above the pad's centre: above the ground,
// yet level with the pad so the pointer reaches it.
constexpr float kLift = 0.3f;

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
    // The tag's images and labels are no raycast targets, so they do not catch input meant for
    // what lies behind them.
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
    // Child gets a copy of the sprite id as the object's name; the string may be moved only in its
    // second use, below.
    RectTransform& icon =
        Child(world, sprite, panel, position, {kCurrencyIconSize, kCurrencyIconSize});
    AddImage(icon, std::move(sprite), kTextColour);
    return icon.GetGameObject();
}

RectTransform* RectOf(const engine::Component* widget) {
    return widget != nullptr ? widget->GetComponent<RectTransform>() : nullptr;
}

RectTransform* RectOf(const engine::GameObject* widget) {
    return widget != nullptr ? widget->GetComponent<RectTransform>() : nullptr;
}

// Moves the widget across its line, keeping its height, which the payment spot shifts.
void PlaceAcross(RectTransform* rect, float x, float width) {
    if (rect != nullptr) {
        rect->SetAnchoredPosition({x, rect->AnchoredPosition().y});
        rect->SetSizeDelta({width, rect->SizeDelta().y});
    }
}

}  // namespace

engine::Prefab SpotPriceTag::Template() {
    return engine::Prefab("SpotPriceTag", [](engine::GameObject& root) {
        engine::World& world = root.GetWorld();
        auto& rect = root.AddComponent<RectTransform>();
        RectTransform& visuals = RectTransform::CreateObject(world, "Visuals", &rect);
        // A starting place to the right of the pad; StandBesidePad replaces the position and
        // FitToText the width.
        RectTransform& panel = Child(world, "Panel", visuals, {Size, Size * kLift}, {Size, Size});
        AddImage(panel, "rounded", kPanelColour);
        RectTransform& pointer = Child(world, "Pointer", panel, {-PointerSize * 0.5f, 0.0f},
                                       {PointerSize, PointerSize * 1.4f});
        pointer.SetAnchors({0.0f, 0.5f}, {0.0f, 0.5f});
        AddImage(pointer, "pointer", kPanelColour);
        RectTransform& fill = Child(world, "Fill", panel, {0.0f, 0.0f}, {0.0f, 0.0f});
        // Both anchors start at the panel's bottom, so the fill has no height. With a zero size
        // delta its height follows the top anchor alone: raising that to 0.25 fills 42.5 of the
        // panel's 170 units.
        fill.SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
        CueTint::Add(AddImage(fill, "rounded", glm::vec4(1.0f)), Cue::Progress, kFillAlpha);
        RectTransform& name =
            Child(world, "Name", panel, {0.0f, Size * 0.3f}, {Size * 1.8f, 50.0f});
        // Only the height of this place lasts, as FitToText sets the icons' horizontal position
        // anew.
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
        settings.panel = panel;
        settings.pointer = pointer;
        settings.nameText = AddLabel(name, 32.0f, engine::TextAnchor::MiddleCenter);
        settings.requiredAmountText = AddLabel(amount, 52.0f, engine::TextAnchor::MiddleLeft);
        settings.fill = fill;
        settings.cashIcon = CurrencyIcon(world, "cash", panel, iconPlace);
        settings.coinIcon = CurrencyIcon(world, "coin", panel, iconPlace);
        settings.premiumIcon = CurrencyIcon(world, "premium", panel, iconPlace);
        settings.videoIcon = CurrencyIcon(world, "skipit", panel, iconPlace);
        settings.rewardedXPText = AddLabel(xpText, 34.0f, engine::TextAnchor::MiddleLeft);
        settings.xpLine = xpLine.GetGameObject();
        settings.xpIcon = xpIcon;
        // Without the XP line the price sits in the middle of what is left below the name.
        settings.priceShift = Size * 0.15f;
        // The name moves down less than the price: 13.6 units against 25.5.
        settings.nameShift = Size * 0.08f;
        root.AddComponent<SpotPriceTag>().Configure(std::move(settings));
    });
}

// Tries the right of the pad first and takes the left only when the right overflows and the left
// fits. For a pad at (500, 300) with radius 50 and a panel of 170 by 170, the reach is 60 + 36 +
// 85 = 181 and the centre (681, 351). The panel then ends at 766, so a safe area from 0 to 700
// sends it left, to a centre at 319 that spans 234 to 404.
SpotPriceTag::Placement SpotPriceTag::Place(glm::vec2 pad, float padRadius, glm::vec2 size,
                                            const engine::Rect& safeArea) {
    const glm::vec2 half = size * 0.5f;
    const float reach = padRadius * kPadClearance + PointerSize + half.x;
    const float y = pad.y + size.y * kLift;
    Placement placement{{pad.x + reach, y}, 1.0f};
    const float left = pad.x - reach;
    // When neither side has room the panel stays on the right, and the clamp below pushes it
    // inwards.
    if (placement.centre.x + half.x > safeArea.x + safeArea.width && left - half.x >= safeArea.x) {
        placement = {{left, y}, -1.0f};
    }
    // The limits are for the panel's centre, hence the safe area shrunk by half the panel on each
    // side. The clamp leaves the side as chosen, so a panel pushed inwards may cover part of the
    // pad.
    const glm::vec2 lowest = glm::vec2(safeArea.x, safeArea.y) + half;
    const glm::vec2 highest =
        glm::vec2(safeArea.x + safeArea.width, safeArea.y + safeArea.height) - half;
    // A safe area narrower than the panel keeps its left or lower edge in view.
    placement.centre = glm::max(glm::min(placement.centre, highest), lowest);
    return placement;
}

void SpotPriceTag::LateUpdate() {
    OverlayElement::LateUpdate();
    const engine::GameObject* visuals = VisualContainer();
    // The panel is checked here because FitToText and StandBesidePad dereference it without a
    // check of their own.
    if (!Shown() || visuals == nullptr || !visuals->ActiveSelf() || !_settings.panel) {
        return;
    }
    const float pixelsPerUnit = PixelsPerUnit();
    if (pixelsPerUnit > 0.0f) {
        // The width has to be settled first: the distance from the pad and the test for room both
        // depend on it.
        StandBesidePad(FitToText(pixelsPerUnit), pixelsPerUnit);
    }
}

// Const only as to the tag's own fields: the widgets behind the references are resized and moved.
// Each line is centred as a group of icon, gap and text. With an amount 90 wide the price line is
// 51 + 8 + 90 = 149, and with padding on both sides it asks for a panel of 193.
glm::vec2 SpotPriceTag::FitToText(float pixelsPerUnit) const {
    const float name = TextWidth(_settings.nameText.Get(), pixelsPerUnit);
    const float amount = TextWidth(_settings.requiredAmountText.Get(), pixelsPerUnit);
    const float xp = TextWidth(_settings.rewardedXPText.Get(), pixelsPerUnit);
    const RectTransform* xpIcon = _settings.xpIcon.Get();
    const float xpIconSize = xpIcon != nullptr ? xpIcon->SizeDelta().x : 0.0f;
    const float priceLine = kCurrencyIconSize + kGap + amount;
    const float xpLine = xpIconSize + kGap + xp;
    // A hidden XP line must not widen the panel, so its width counts only while the line is
    // active.
    const bool showsXP = _settings.xpLine && _settings.xpLine->ActiveSelf();
    const float width = std::max({Size, name + 2.0f * kPadding, priceLine + 2.0f * kPadding,
                                  showsXP ? xpLine + 2.0f * kPadding : 0.0f});

    RectTransform& panel = *_settings.panel.Get();
    panel.SetSizeDelta({width, Size});
    PlaceAcross(RectOf(_settings.nameText.Get()), 0.0f, width);
    // Lines are placed from the panel's middle. A price line of 149 starts at -74.5, which puts
    // the icon's centre at -49 and the centre of a 90 wide amount at 29.5.
    const float priceStart = -priceLine * 0.5f;
    // All four icons get the same place, so the layout need not know which currency is showing.
    for (const auto& icon :
         {_settings.cashIcon, _settings.coinIcon, _settings.premiumIcon, _settings.videoIcon}) {
        PlaceAcross(RectOf(icon.Get()), priceStart + kCurrencyIconSize * 0.5f, kCurrencyIconSize);
    }
    PlaceAcross(RectOf(_settings.requiredAmountText.Get()),
                priceStart + kCurrencyIconSize + kGap + amount * 0.5f, amount);
    const float xpStart = -xpLine * 0.5f;
    PlaceAcross(_settings.xpIcon.Get(), xpStart + xpIconSize * 0.5f, xpIconSize);
    PlaceAcross(RectOf(_settings.rewardedXPText.Get()), xpStart + xpIconSize + kGap + xp * 0.5f,
                xp);
    return {width, Size};
}

float SpotPriceTag::PadRadiusOnCanvas(glm::vec2 canvasSize) const {
    const engine::Camera* camera = GameCamera();
    const engine::Transform* anchor = Anchor();
    if (camera == nullptr || anchor == nullptr) {
        // With a radius of 0 the tag still gets a place, only closer: Place then leaves just the
        // pointer's length between the pad's centre and the panel.
        return 0.0f;
    }
    // The rim point is taken along the camera's right axis, so it lies at the same depth as the
    // centre and perspective does not distort the measured radius.
    const glm::vec3 rimPoint =
        anchor->Position() + camera->GetTransform().Right() * (SpotPadSize * 0.5f);
    const glm::vec3 centre = camera->WorldToViewportPoint(anchor->Position());
    const glm::vec3 rim = camera->WorldToViewportPoint(rimPoint);
    // Viewport points are fractions of the view; scaling each axis by the canvas size before
    // taking the length keeps the radius right on a canvas that is not square.
    return glm::length((glm::vec2(rim) - glm::vec2(centre)) * canvasSize);
}

void SpotPriceTag::StandBesidePad(glm::vec2 panelSize, float pixelsPerUnit) {
    const RectTransform& root = *GetRectTransform();
    const glm::vec2 canvasSize = root.ParentRect()->LocalRect().Size();
    const glm::vec2 pad = root.AnchorMin() * canvasSize;  // the anchor's viewport point
    const engine::ScreenRect& safe = GetWorld().GetScreen().safeArea;
    // Place compares the safe area with canvas positions, so pixels are converted: at 2 pixels per
    // unit, a width of 1080 becomes 540.
    const engine::Rect safeArea{safe.x / pixelsPerUnit, safe.y / pixelsPerUnit,
                                safe.width / pixelsPerUnit, safe.height / pixelsPerUnit};
    const Placement placement = Place(pad, PadRadiusOnCanvas(canvasSize), panelSize, safeArea);
    // Place answers a point on the screen, while the panel hangs under the root, which sits at the
    // pad; hence the difference.
    _settings.panel->SetAnchoredPosition(placement.centre - pad);

    RectTransform* pointer = _settings.pointer.Get();
    if (pointer == nullptr) {
        return;
    }
    // On the panel's side that faces the pad, level with the pad unless that is past a corner.
    const float edge = (1.0f - placement.side) * 0.5f;
    // Side 1 gives edge 0, the panel's left side, and side -1 gives edge 1, its right side.
    pointer->SetAnchors({edge, 0.5f}, {edge, 0.5f});
    // Keeps the pointer off the rounded corners: for a height of 170 it may move 85 - 36 = 49
    // units from the middle. An unclamped panel stands 51 above the pad, so the pointer rests at
    // -49.
    const float reach = std::max(panelSize.y * 0.5f - PointerSize, 0.0f);
    // Half the pointer's size outwards from the edge, so that it touches the panel without
    // overlapping it.
    pointer->SetAnchoredPosition({-placement.side * PointerSize * 0.5f,
                                  std::clamp(pad.y - placement.centre.y, -reach, reach)});
    // The sprite points left, which suits a tag on the right; on the left it is turned half a
    // circle.
    pointer->GetTransform().SetLocalEulerAngles(
        {0.0f, 0.0f, placement.side > 0.0f ? 0.0f : 180.0f});
}

}  // namespace farmshop
