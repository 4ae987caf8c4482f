/*
 * Builds the level-up popup and runs it from opening to payment. OnOpen looks up the old level's
 * entries in the balance tables and instantiates one list item per reward and unlock. The claim
 * button looks the rewards up again, adds them to the player's stats, lets the request go and
 * closes the popup. Closed then stops the particles and removes the items, so that the next
 * opening starts with empty rows. The request therefore has to stay set from opening until the
 * claim.
 */
#include "game/ui/LevelUpPopup.h"

#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/LayoutGroup.h"
#include "game/economy/Balance.h"
#include "game/economy/PlayerStats.h"
#include "game/session/Session.h"
#include "game/ui/AnimationRotate.h"
#include "game/ui/BounceAnimation.h"
#include "game/ui/PopupWidgets.h"
#include "game/world/Player.h"

namespace farmshop {
namespace {

constexpr glm::vec2 kPanelSize{920.0f, 1320.0f};
constexpr float kRowWidth = 860.0f;

// A dark pill with a header over a row of entries, in the HUD's style; returns the row.
engine::RectTransform& AddSection(engine::RectTransform& content, const std::string& name,
                                  std::string header, engine::Ref<engine::GameObject>* section) {
    // The pill is the section's root, so hiding it hides the header and the row as well.
    engine::Image& pill = AddImage(content, name + "Section", "rounded", {kRowWidth, 250.0f});
    pill.SetColor({0.1f, 0.15f, 0.2f, 0.55f});
    pill.SetRaycastTarget(false);
    auto& rect = *pill.GetGameObject().GetComponent<engine::RectTransform>();
    AddLabel(rect, "Header", std::move(header), {kRowWidth, 60.0f}, {0.0f, 85.0f})
        .SetFontSize(44.0f);
    // The row's height of 180 matches kEntryHeight in LevelUpEntries.cpp; change the two together,
    // or entries will no longer fit the row.
    engine::RectTransform& row = AddElement(rect, name, {kRowWidth, 180.0f}, {0.0f, -30.0f});
    auto& layout = row.GetGameObject().AddComponent<engine::HorizontalLayoutGroup>();
    layout.SetSpacing(40.0f);
    layout.SetChildAlignment(engine::TextAnchor::MiddleCenter);
    // Optional: the unlocks pass a reference because their section is hidden when empty, the
    // rewards pass null and keep theirs shown.
    if (section) {
        *section = pill.GetGameObject();
    }
    return row;
}

// The star with the new level, in slowly turning rays; the stars burst from behind it, so the
// number stays readable.
void AddBadge(engine::RectTransform& content, engine::Ref<engine::Label>& level,
              engine::Ref<engine::RectTransform>& burst) {
    engine::RectTransform& badge = AddElement(content, "Badge", {kRowWidth, 380.0f});
    engine::Image& rays = AddImage(badge, "Rays", "rays", {540.0f, 540.0f});
    rays.SetColor({1.0f, 0.9f, 0.45f, 0.55f});
    rays.SetRaycastTarget(false);
    rays.GetGameObject().AddComponent<AnimationRotate>().Configure({.turnSeconds = 12.0f});
    // Added between the rays and the star, because the order of the children decides what covers
    // what. A zero size is enough, as it serves as the particles' parent.
    burst = AddElement(badge, "Burst", {0.0f, 0.0f});
    AddImage(badge, "Star", "star", {320.0f, 320.0f}).SetRaycastTarget(false);
    engine::Label& label = AddLabel(badge, "Level", "", {200.0f, 140.0f}, {0.0f, -8.0f});
    label.SetFontSize(110.0f);
    label.SetColor({0.45f, 0.22f, 0.0f, 1.0f});
    level = label;
}

engine::Button& AddClaimButton(engine::RectTransform& content) {
    engine::Button& button = AddButton(content, "ClaimButton", "rounded", {440.0f, 150.0f});
    button.GetGameObject().GetComponent<engine::Image>()->SetColor({0.29f, 0.78f, 0.36f, 1.0f});
    auto& rect = *button.GetGameObject().GetComponent<engine::RectTransform>();
    AddLabel(rect, "Label", "Claim", {440.0f, 150.0f}).SetFontSize(64.0f);
    button.GetGameObject().AddComponent<BounceAnimation>().Configure(
        {.targetButton = button.GetTransform(), .scaleUpSize = 1.1f});
    return button;
}

void DestroyChildren(engine::RectTransform* container) {
    if (!container) {
        return;
    }
    for (engine::Transform* child : container->GetTransform().Children()) {
        // Switched off at once, so a layout before the end of the frame leaves it out.
        child->GetGameObject().SetActive(false);
        container->GetWorld().Destroy(child->GetGameObject());
    }
}

template <class T>
std::vector<T*> EntriesIn(const engine::RectTransform* container) {
    std::vector<T*> entries;
    if (container) {
        for (engine::Transform* child : container->GetTransform().Children()) {
            T* entry = child->GetGameObject().GetComponent<T>();
            // A destroyed entry can remain a child until the end of the frame, but DestroyChildren
            // has switched it off. The active check leaves such entries out, so a caller sees the
            // current list alone.
            if (entry && child->GetGameObject().ActiveSelf()) {
                entries.push_back(entry);
            }
        }
    }
    return entries;
}

}  // namespace

engine::Prefab LevelUpPopup::Template(const std::shared_ptr<const ArtLibrary>& artLibrary) {
    // Captures the shared pointer by value, so the art library lives at least as long as the
    // prefab. It may be null, in which case entries are shown without icons.
    return engine::Prefab("LevelUpPopup", [artLibrary](engine::GameObject& root) {
        const PopupFrame frame = AddPopupFrame(root, "Level up!", kPanelSize);
        Settings settings{.popup = frame.PopupSettings(), .artLibrary = artLibrary};
        engine::Ref<engine::RectTransform> burst;
        AddBadge(*frame.content, settings.levelText, burst);
        settings.rewardContainer = AddSection(*frame.content, "Rewards", "Rewards", nullptr);
        settings.unlockContainer =
            AddSection(*frame.content, "Unlocks", "Unlocked", &settings.unlockSection);
        settings.button = AddClaimButton(*frame.content);
        auto& spawner = root.AddComponent<ParticleSpawner>();
        // The spawner sits on the root but places its stars under the badge's burst element, which
        // keeps them behind the star.
        spawner.Configure({.parentTransform = burst});
        settings.starsSpawner = spawner;
        root.AddComponent<LevelUpPopup>().Configure(std::move(settings));
    });
}

void LevelUpPopup::Configure(Settings settings) {
    // Moves the popup part to the base before the remaining settings are stored, so it is held in
    // one place.
    ConfigurePopup(std::exchange(settings.popup, {}));
    _settings = std::move(settings);
}

void LevelUpPopup::Start() {
    if (engine::Button* button = _settings.button.Get()) {
        button->ClickEvent.Subscribe(this, &LevelUpPopup::OnCloseButton);
    }
}

void LevelUpPopup::OnDestroy() {
    if (engine::Button* button = _settings.button.Get()) {
        // The subscription holds a pointer to this popup, so it is taken back before the base
        // tears the popup down.
        button->ClickEvent.Unsubscribe(this, &LevelUpPopup::OnCloseButton);
    }
    PopupFor::OnDestroy();
}

void LevelUpPopup::OnOpen() {
    if (ParticleSpawner* spawner = _settings.starsSpawner.Get()) {
        spawner->StartParticles();
    }
    // Dereferenced without a check: the popup must be opened with a request.
    const LevelUpPopupRequest& request = *Request();
    if (engine::Label* level = _settings.levelText.Get()) {
        level->SetText(std::to_string(request.NewLevel()));
    }
    const Session* session = Session::Of(*this);
    // Without a session or a balance the rows stay empty, yet the popup still opens and shows the
    // new level.
    if (const Balance* balance = session ? session->GetBalance() : nullptr) {
        if (const Rewards* rewards =
                LevelEntry(balance->LevelUpCurrencyRewards, "LevelUpCurrencyRewards")) {
            ShowRewards(*rewards);
        }
        if (const Unlocks* unlocks = LevelEntry(balance->LevelUpUnlocks, "LevelUpUnlocks")) {
            ShowUnlocks(*unlocks);
        }
    }
    // The base's part runs last, when the text and the entries are already in place.
    PopupFor::OnOpen();
}

void LevelUpPopup::Closed() {
    if (ParticleSpawner* spawner = _settings.starsSpawner.Get()) {
        spawner->StopParticles();
    }
    // ShowRewards and ShowUnlocks append without clearing, so skipping this would show the old
    // entries again beside the new ones at the next opening.
    RemoveRewardsAndUnlocks();
    PopupFor::Closed();
}

template <class T>
const T* LevelUpPopup::LevelEntry(const std::vector<T>& table, const char* tableName) const {
    // Tables are indexed by the level being left, starting at 1: going from level 1 to 2 reads
    // index 0. With 10 entries, leaving level 10 reads index 9, while leaving level 0 or 11 is
    // logged and gives null.
    const int index = Request()->OldLevel() - 1;
    if (index < 0 || index >= static_cast<int>(table.size())) {
        engine::Log::Error(
            "The balance's {} has no entry for leaving level {}; check data/balance.json",
            tableName, index + 1);
        return nullptr;
    }
    // Points into the balance's own vector, so use it at once and do not keep it past a change to
    // that table.
    return &table[static_cast<std::size_t>(index)];
}

void LevelUpPopup::ShowRewards(const Rewards& rewards) {
    engine::RectTransform* container = _settings.rewardContainer.Get();
    if (!container) {
        return;
    }
    // The two vectors run in parallel: amount[i] belongs to rewardType[i], so amount must be at
    // least as long. The same holds for Pay, and for unlockType and value in ShowUnlocks.
    for (std::size_t i = 0; i < rewards.rewardType.size(); ++i) {
        engine::GameObject& entry =
            GetWorld().Instantiate(_settings.rewardTemplate, &container->GetTransform());
        if (auto* reward = entry.GetComponent<LevelUpReward>()) {
            // No library, or no sprite from it, ends in an empty optional, on which Init hides the
            // icon and still shows the amount.
            const std::optional<std::string> sprite =
                _settings.artLibrary ? _settings.artLibrary->GetRewardSprite(rewards.rewardType[i])
                                     : std::nullopt;
            reward->Init(sprite, rewards.amount[i]);
        }
    }
}

void LevelUpPopup::ShowUnlocks(const Unlocks& unlocks) {
    engine::RectTransform* container = _settings.unlockContainer.Get();
    if (!container) {
        return;
    }
    for (std::size_t i = 0; i < unlocks.unlockType.size(); ++i) {
        engine::GameObject& entry =
            GetWorld().Instantiate(_settings.unlockTemplate, &container->GetTransform());
        if (auto* unlock = entry.GetComponent<LevelUpUnlock>()) {
            const std::optional<std::string> sprite =
                _settings.artLibrary ? _settings.artLibrary->GetUnlockSprite(unlocks.unlockType[i])
                                     : std::nullopt;
            unlock->Init(sprite, unlocks.value[i]);
        }
    }
    if (engine::GameObject* section = _settings.unlockSection.Get()) {
        // Set both ways, so a section hidden at a level without unlocks returns at the next level
        // that has some.
        section->SetActive(!unlocks.unlockType.empty());
    }
}

void LevelUpPopup::RemoveRewardsAndUnlocks() {
    DestroyChildren(_settings.rewardContainer.Get());
    DestroyChildren(_settings.unlockContainer.Get());
}

std::vector<LevelUpReward*> LevelUpPopup::RewardEntries() const {
    return EntriesIn<LevelUpReward>(_settings.rewardContainer.Get());
}

std::vector<LevelUpUnlock*> LevelUpPopup::UnlockEntries() const {
    return EntriesIn<LevelUpUnlock>(_settings.unlockContainer.Get());
}

void LevelUpPopup::OnCloseButton() {
    Session* session = Session::Of(*this);
    Player* player = Session::PlayerOf(*this);
    const Balance* balance = session ? session->GetBalance() : nullptr;
    // The request is checked first because LevelEntry dereferences it. If one of the three is
    // missing, the tap pays nothing and leaves the popup open.
    if (!Request() || !player || !balance) {
        return;
    }
    // A level without an entry pays nothing, but the popup still closes, so a gap in the table
    // does not trap the player here.
    if (const Rewards* rewards =
            LevelEntry(balance->LevelUpCurrencyRewards, "LevelUpCurrencyRewards")) {
        Pay(*rewards, player->Stats());
    }
    // Paid once: the request is let go, so a second tap while the popup closes finds nothing.
    SetRequest(nullptr);
    TryClose();
}

// Adds the rewards one by one, so a type listed twice is paid twice: Cash 100 and Cash 50 add 150
// in all.
void LevelUpPopup::Pay(const Rewards& rewards, PlayerStats& stats) {
    for (std::size_t i = 0; i < rewards.rewardType.size(); ++i) {
        const int amount = rewards.amount[i];
        switch (rewards.rewardType[i]) {
            case RewardType::Cash:
                stats.AddCash(amount);
                break;
            case RewardType::Premium:
                stats.AddPremiumCurrency(amount);
                break;
            // Whatever its name suggests, this type is credited as coins.
            case RewardType::SkipIt:
                stats.AddCoin(amount);
                break;
            case RewardType::Booster:
                break;
        }
    }
}

}  // namespace farmshop
