#pragma once
// The entries the level-up popup lists: one per currency reward (its icon and amount) and one per
// unlock (its icon, if its kind has one, and its name). The popup makes them from these templates
// on every opening and destroys them on closing.
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

namespace farmshop {

class LevelUpReward : public engine::Component {
public:
    struct Settings {
        engine::Ref<engine::Image> rewardImage;
        engine::Ref<engine::Label> rewardAmount;
    };

    static engine::Prefab Template();

    void Configure(Settings settings) { _settings = settings; }
    // Without a sprite the icon is left out.
    void Init(const std::optional<std::string>& rewardSprite, int rewardAmount);

    const engine::Image* RewardImage() const { return _settings.rewardImage.Get(); }
    const engine::Label* RewardAmount() const { return _settings.rewardAmount.Get(); }

private:
    Settings _settings;
};

class LevelUpUnlock : public engine::Component {
public:
    struct Settings {
        engine::Ref<engine::Image> unlockImage;
        engine::Ref<engine::Label> unlockName;
    };

    static engine::Prefab Template();

    void Configure(Settings settings) { _settings = settings; }
    // Without a sprite the icon is left out; an empty name shows as empty text.
    void Init(const std::optional<std::string>& unlockSprite, const std::string& unlockName);

    const engine::Image* UnlockImage() const { return _settings.unlockImage.Get(); }
    const engine::Label* UnlockName() const { return _settings.unlockName.Get(); }

private:
    Settings _settings;
};

}  // namespace farmshop
