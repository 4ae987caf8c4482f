/*
 * Builds and fills one row of a level list. Template creates the widgets and passes them to the
 * component through Configure; Init then writes the texts and compares the row's level with the
 * player's to choose the locked or unlocked look. Both looks go through SetTypeIcon, which picks a
 * sprite by upgrade type and state. Widgets that are missing are skipped.
 */
#include "game/ui/HeroUpgradeLevelTab.h"

#include <fmt/format.h>

#include "game/session/Session.h"
#include "game/ui/PopupWidgets.h"
#include "game/world/Player.h"

namespace farmshop {
namespace {

constexpr glm::vec2 kTabSize{800.0f, 165.0f};
constexpr glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};

// The values index the sprite lists, so they must keep the order in which Template fills them:
// locked first, unlocked second.
enum IconState : std::size_t { Locked = 0, Unlocked = 1 };

// Without a player the level counts as 0, so tabs from level 1 up show as locked.
int PlayerLevel(const engine::Component& from) {
    const Player* player = Session::PlayerOf(from);
    return player ? player->Stats().Level() : 0;
}

// The sprite for a state, or none when the designer gave the set fewer sprites.
const std::string* SpriteAt(const std::vector<std::string>& sprites, std::size_t state) {
    return state < sprites.size() ? &sprites[state] : nullptr;
}

}  // namespace

engine::Prefab HeroUpgradeLevelTab::Template() {
    return engine::Prefab("HeroUpgradeLevelTab", [](engine::GameObject& root) {
        auto& rect = root.AddComponent<engine::RectTransform>();
        rect.SetSizeDelta(kTabSize);
        AddImage(rect, "Background", "ui/heroes/tab", kTabSize);
        Settings settings;
        settings.typeIcon = AddImage(rect, "TypeIcon", "", {120.0f, 120.0f}, {-320.0f, 0.0f});
        settings.levelText = AddLabel(rect, "Level", "", {300.0f, 60.0f}, {-80.0f, 40.0f});
        settings.descriptionText =
            AddLabel(rect, "Description", "", {500.0f, 60.0f}, {60.0f, -30.0f});
        // Added after the background, icon and texts so that it darkens them; the lock icon comes
        // later still and stays bright on top.
        engine::Image& overlay = AddImage(rect, "DarkOverlay", "", kTabSize);
        overlay.SetColor({0.0f, 0.0f, 0.0f, 0.5f});
        settings.darkOverlay = overlay.GetGameObject();
        settings.lockIcon = AddImage(rect, "LockIcon", "", {90.0f, 90.0f}, {330.0f, 0.0f});
        settings.lockIconSprites = {"ui/heroes/locked", "ui/heroes/unlocked"};
        for (const char* type : {"WorkSpeed", "Cash", "CarryCapacity", "MoveSpeed"}) {
            const std::string base = fmt::format("ui/heroes/{}", type);
            // "Cash", for example, gets ui/heroes/Cash_locked, ui/heroes/Cash_unlocked and
            // ui/heroes/Cash_purchased, in the order of the state indices.
            settings.typeIcons[type] = {base + "_locked", base + "_unlocked", base + "_purchased"};
        }
        root.AddComponent<HeroUpgradeLevelTab>().Configure(std::move(settings));
    });
}

// The player's level is read once, here, so a tab already on screen changes its look only when
// Init is called again. Reaching the level is enough: a player at level 4 sees tab 4 unlocked and
// tab 5 locked.
void HeroUpgradeLevelTab::Init(int lvl, const std::string& type, const std::string& description,
                               int value) {
    _value = value;
    if (engine::Label* label = _settings.levelText.Get()) {
        label->SetText(fmt::format("level {}", lvl));
    }
    if (engine::Label* label = _settings.descriptionText.Get()) {
        label->SetText(description);
    }
    if (PlayerLevel(*this) < lvl) {
        ShowLocked(type);
    } else {
        ShowUnlocked(type);
    }
}

void HeroUpgradeLevelTab::ShowLocked(const std::string& type) {
    _locked = true;
    if (engine::Image* icon = _settings.lockIcon.Get()) {
        if (const std::string* sprite = SpriteAt(_settings.lockIconSprites, Locked)) {
            icon->SetSpriteId(*sprite);
        }
        // Activated explicitly because an earlier ShowUnlocked on the same tab may have hidden it;
        // the overlay below needs the same.
        icon->GetGameObject().SetActive(true);
    }
    if (engine::GameObject* overlay = _settings.darkOverlay.Get()) {
        overlay->SetActive(true);
    }
    SetTypeIcon(type, Locked);
}

// Nothing marks a level as bought, so an unlocked tab always has the not-purchased look.
void HeroUpgradeLevelTab::ShowUnlocked(const std::string& type) {
    _locked = false;
    if (engine::Image* icon = _settings.lockIcon.Get()) {
        if (const std::string* sprite = SpriteAt(_settings.lockIconSprites, Unlocked)) {
            icon->SetSpriteId(*sprite);
        }
        icon->GetGameObject().SetActive(false);
    }
    if (engine::GameObject* overlay = _settings.darkOverlay.Get()) {
        overlay->SetActive(false);
    }
    // Only the unlocked look sets the text colour; ShowLocked leaves it alone and relies on the
    // overlay to dim the texts.
    for (const engine::Ref<engine::Label>& text :
         {_settings.levelText, _settings.descriptionText}) {
        if (engine::Label* label = text.Get()) {
            label->SetColor(kWhite);
        }
    }
    SetTypeIcon(type, Unlocked);
}

// An unknown type, or a list too short for the state, leaves the icon's present sprite in place.
void HeroUpgradeLevelTab::SetTypeIcon(const std::string& type, std::size_t state) {
    engine::Image* icon = _settings.typeIcon.Get();
    auto set = _settings.typeIcons.find(type);
    if (!icon || set == _settings.typeIcons.end()) {
        return;
    }
    if (const std::string* sprite = SpriteAt(set->second, state)) {
        icon->SetSpriteId(*sprite);
    }
}

}  // namespace farmshop
