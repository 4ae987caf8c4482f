#pragma once
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

namespace farmshop {

// One level of the stat-increase popup's list: its number, what it raises and a description,
// locked under a dark overlay until the player reaches that level.
class HeroUpgradeLevelTab : public engine::Component {
public:
    struct Settings {
        engine::Ref<engine::Label> levelText;
        engine::Ref<engine::Label> descriptionText;
        engine::Ref<engine::Image> typeIcon;
        engine::Ref<engine::Image> lockIcon;
        engine::Ref<engine::GameObject> darkOverlay;
        std::vector<std::string> lockIconSprites;  // locked, unlocked
        // By upgrade type ("WorkSpeed", "Cash", "CarryCapacity", "MoveSpeed"): the icons for
        // locked, unlocked and purchased.
        std::map<std::string, std::vector<std::string>, std::less<>> typeIcons;
    };

    // A tab with the level and description texts, the type and lock icons and the overlay.
    static engine::Prefab Template();

    void Configure(Settings settings) { _settings = std::move(settings); }
    // Shows level lvl (1 for the first); locked while the player's level is below lvl.
    void Init(int lvl, const std::string& type, const std::string& description, int value);

    bool IsLocked() const { return _locked; }
    int Value() const { return _value; }

private:
    void ShowLocked(const std::string& type);
    void ShowUnlocked(const std::string& type);
    void SetTypeIcon(const std::string& type, std::size_t state);

    Settings _settings;
    bool _locked = true;
    int _value = 0;
};

}  // namespace farmshop
