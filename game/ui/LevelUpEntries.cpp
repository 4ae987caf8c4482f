/*
 * Builds the reward and unlock entries of the level-up list, both with an icon above a line of
 * text. Each Template lays out the empty widgets through AddEntry and stores references to them;
 * Init, called after instantiation, fills in the sprite and the text.
 */
#include "game/ui/LevelUpEntries.h"

#include "engine/core/GameObject.h"
#include "game/ui/PopupWidgets.h"

namespace farmshop {
namespace {

constexpr float kIconSize = 110.0f;
constexpr float kEntryHeight = 180.0f;

// Shows the icon's sprite, or leaves the icon out.
void ShowIcon(engine::Image* icon, const std::optional<std::string>& sprite) {
    if (!icon) {
        return;
    }
    // Set in both directions, so an icon hidden by an earlier call comes back once there is a
    // sprite.
    icon->GetGameObject().SetActive(sprite.has_value());
    if (sprite) {
        icon->SetSpriteId(*sprite);
    }
}

// An entry's rectangle with an icon over a label.
engine::Label& AddEntry(engine::GameObject& root, float width, float fontSize,
                        engine::Image*& icon) {
    auto& rect = root.AddComponent<engine::RectTransform>();
    rect.SetSizeDelta({width, kEntryHeight});
    // Measured from the entry's centre, the icon covers -25 to 85 and the label -88 to -28, so
    // they stay apart and fit the height of 180 (-90 to 90).
    icon = &AddImage(rect, "Icon", "", {kIconSize, kIconSize}, {0.0f, 30.0f});
    icon->SetRaycastTarget(false);
    engine::Label& label = AddLabel(rect, "Text", "", {width, 60.0f}, {0.0f, -58.0f});
    label.SetFontSize(fontSize);
    label.SetShadowColor(kTextShadow);
    return label;
}

}  // namespace

engine::Prefab LevelUpReward::Template() {
    return engine::Prefab("LevelUpReward", [](engine::GameObject& root) {
        engine::Image* icon = nullptr;
        // AddEntry also sets icon through its reference parameter, so it has to run before
        // Configure reads it.
        engine::Label& amount = AddEntry(root, 200.0f, 56.0f, icon);
        root.AddComponent<LevelUpReward>().Configure({.rewardImage = icon, .rewardAmount = amount});
    });
}

void LevelUpReward::Init(const std::optional<std::string>& rewardSprite, int rewardAmount) {
    ShowIcon(_settings.rewardImage.Get(), rewardSprite);
    if (engine::Label* amount = _settings.rewardAmount.Get()) {
        amount->SetText(std::to_string(rewardAmount));
    }
}

engine::Prefab LevelUpUnlock::Template() {
    return engine::Prefab("LevelUpUnlock", [](engine::GameObject& root) {
        engine::Image* icon = nullptr;
        engine::Label& name = AddEntry(root, 280.0f, 40.0f, icon);
        root.AddComponent<LevelUpUnlock>().Configure({.unlockImage = icon, .unlockName = name});
    });
}

void LevelUpUnlock::Init(const std::optional<std::string>& unlockSprite,
                         const std::string& unlockName) {
    ShowIcon(_settings.unlockImage.Get(), unlockSprite);
    if (engine::Label* name = _settings.unlockName.Get()) {
        name->SetText(unlockName);
    }
}

}  // namespace farmshop
