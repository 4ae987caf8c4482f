#pragma once
#include <memory>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/economy/ArtLibrary.h"
#include "game/economy/Rewards.h"
#include "game/economy/Unlocks.h"
#include "game/ui/LevelUpEntries.h"
#include "game/ui/ParticleSpawner.h"
#include "game/ui/Popup.h"
#include "game/ui/PopupRequest.h"

namespace farmshop {

class LevelUpPopup;
class PlayerStats;

// A level-up of the player from the old level to the new one.
class LevelUpPopupRequest : public PopupRequestFor<LevelUpPopup> {
public:
    LevelUpPopupRequest(PopupRequester requester, int oldLevel, int newLevel)
        : PopupRequestFor(requester), _oldLevel(oldLevel), _newLevel(newLevel) {}

    int OldLevel() const { return _oldLevel; }
    int NewLevel() const { return _newLevel; }

private:
    int _oldLevel;
    int _newLevel;
};

// Celebrates a new level over whatever else is on screen: a star badge with the new level in
// spinning rays and a burst of stars, the rewards for the level just left and what it unlocked
// (the balance's LevelUpCurrencyRewards and LevelUpUnlocks at old level - 1), and a bouncing claim
// button. Only the claim button pays the rewards: cash, premium currency, and coins for SkipIt;
// boosters pay nothing yet. Closing it any other way pays nothing.
//
//   popups.RequestPopup(std::make_shared<LevelUpPopupRequest>(RequesterOf(player), 3, 4));
//
// Traps: the entries are made on every opening and destroyed on closing, so each showing lists
// exactly one level-up. A level the balance has no entry for lists nothing, with an error.
class LevelUpPopup : public PopupFor<LevelUpPopupRequest> {
public:
    struct Settings {
        Popup::Settings popup;
        engine::Ref<engine::Button> button;  // the claim button
        engine::Ref<engine::RectTransform> rewardContainer;
        engine::Ref<engine::RectTransform> unlockContainer;
        engine::Prefab rewardTemplate = LevelUpReward::Template();
        engine::Prefab unlockTemplate = LevelUpUnlock::Template();
        engine::Ref<engine::Label> levelText;
        engine::Ref<ParticleSpawner> starsSpawner;
        engine::Ref<engine::GameObject> unlockSection;  // shown only when something unlocks
        std::shared_ptr<const ArtLibrary> artLibrary;
    };

    static engine::Prefab Template(const std::shared_ptr<const ArtLibrary>& artLibrary);

    void Configure(Settings settings);
    ScreenSection GetScreenSection() const final { return ScreenSection::PopupOverlay; }

    // The claim button: pays the rewards of the request's level, once, and closes.
    void OnCloseButton();
    void ShowRewards(const Rewards& rewards);
    void ShowUnlocks(const Unlocks& unlocks);
    void RemoveRewardsAndUnlocks();

    const engine::Button* ClaimButton() const { return _settings.button.Get(); }
    const engine::Label* LevelText() const { return _settings.levelText.Get(); }
    const ParticleSpawner* StarsSpawner() const { return _settings.starsSpawner.Get(); }
    std::vector<LevelUpReward*> RewardEntries() const;
    std::vector<LevelUpUnlock*> UnlockEntries() const;

protected:
    void Start() override;
    void OnDestroy() override;
    void OnOpen() override;
    void Closed() override;

private:
    // The balance's entry at old level - 1 of the request, or null with an error.
    template <class T>
    const T* LevelEntry(const std::vector<T>& table, const char* tableName) const;
    static void Pay(const Rewards& rewards, PlayerStats& stats);

    Settings _settings;
};

}  // namespace farmshop
