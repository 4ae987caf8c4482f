/*
 * Runs the daily-chest row from the clock and the stored progress. Create builds the section, and
 * Init has to follow to number the chests and load the progress. From then on Update redraws the
 * row and countdown whenever the clock's second changes. A tap comes from a DailyChest into Claim,
 * which checks it against the progress, pays, saves, opens the reward panel and redraws at once.
 */
#include "game/ui/DailyChestsContainer.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "game/economy/PlayerStats.h"
#include "game/session/Session.h"
#include "game/ui/ChestSuccessPopup.h"
#include "game/ui/DailyChest.h"
#include "game/ui/PopupWidgets.h"
#include "game/world/Player.h"
#include "services/core/TimeHelper.h"
#include "services/core/TimeService.h"

namespace farmshop {

DailyChestsContainer& DailyChestsContainer::Create(engine::RectTransform& parent, float width,
                                                   float top, ChestSuccessPopup& chestSuccessPopup,
                                                   const TimeService* timeService,
                                                   engine::PreferenceStore* store) {
    constexpr glm::vec2 kChestSize{270.0f, 460.0f};
    engine::RectTransform& section = AddElement(parent, "DailyChests", {width, Height});
    // Anchored and pivoted at the top centre, so a `top` of 100 becomes y = -100, down from the
    // parent's upper edge.
    section.SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    section.SetPivot({0.5f, 1.0f});
    section.SetAnchoredPosition({0.0f, -top});
    // The children's offsets count from the middle of the 820-high section: the title at 360, the
    // chests at 50, the countdown at -228 and the button at -320.
    engine::Label& title =
        AddLabel(section, "Title", "Daily Chests", {width, 100.0f}, {0.0f, Height * 0.5f - 50.0f});
    title.SetFontSize(60.0f);
    Settings settings{
        .chestSuccessPopup = chestSuccessPopup, .timeService = timeService, .store = store};
    for (int i = 0; i < ChestCount; ++i) {
        // Three chests land at -290, 0 and 290. The 1 is the middle index of three, so a different
        // ChestCount needs a different offset to stay centred.
        const float x = (static_cast<float>(i) - 1.0f) * (kChestSize.x + 20.0f);
        settings.dailyChests.emplace_back(
            DailyChest::Create(section, kChestSize, {x, Height * 0.5f - 360.0f}));
    }
    engine::Label& countdown =
        AddLabel(section, "Countdown", "", {width, 70.0f}, {0.0f, -Height * 0.5f + 182.0f});
    countdown.SetFontSize(44.0f);
    settings.countdownText = countdown;
    engine::Button& hurryUp = AddTextButton(section, "HurryUpButton", "rounded", "Hurry Up",
                                            {500.0f, 110.0f}, {0.0f, -Height * 0.5f + 90.0f});
    hurryUp.GetGameObject().GetComponent<engine::Image>()->SetColor({0.6f, 0.62f, 0.66f, 1.0f});
    settings.hurryUpButton = hurryUp;
    auto& container = section.GetGameObject().AddComponent<DailyChestsContainer>();
    container.Configure(std::move(settings));
    return container;
}

void DailyChestsContainer::Init() {
    for (int i = 0; i < static_cast<int>(_settings.dailyChests.size()); ++i) {
        if (DailyChest* chest = _settings.dailyChests[static_cast<std::size_t>(i)].Get()) {
            chest->Init(*this, i);
        }
    }
    // Without a store the progress starts at zero claims and lasts only as long as this component.
    if (_settings.store) {
        _progress = DailyChestProgress::Load(*_settings.store);
    }
    DisableHurryUp();
}

void DailyChestsContainer::Claim(int index) {
    const std::optional<std::int64_t> now = Now();
    // The progress decides here, not the look of the chest: a second tap on the same day, or a tap
    // on a chest whose turn has not come, ends without paying.
    if (!now || !_progress.IsDue(*now) || index != _progress.NextChest()) {
        return;
    }
    Player* player = Session::PlayerOf(*this);
    const Session* session = Session::Of(*this);
    const Balance* balance = session ? session->GetBalance() : nullptr;
    // Checked before anything changes, so a claim without a player or balance leaves the chest
    // due.
    if (!player || !balance) {
        return;
    }
    // The index equals NextChest by now and so lies between 0 and ChestCount - 1; the rewards need
    // an entry for each of these.
    const Currencies& reward = balance->DailyChestRewards[static_cast<std::size_t>(index)];
    player->Stats().AddCurrencies(reward);
    _progress.Claim(*now);
    if (_settings.store) {
        _progress.Save(*_settings.store);
        // Kept at once: a crash before the next autosave must not hand the chest out again.
        _settings.store->SaveInBackground();
    }
    if (ChestSuccessPopup* panel = _settings.chestSuccessPopup.Get()) {
        panel->Open(reward);
    }
    // Redrawn here because Update skips a second it has already shown, which would leave the
    // claimed chest looking ready until the next one.
    Refresh(*now);
}

void DailyChestsContainer::OnEnable() {
    // No clock reading equals this value, so the first Update after enabling redraws even within
    // the second shown last.
    _shownSecond = std::numeric_limits<std::int64_t>::min();
}

void DailyChestsContainer::Update() {
    // Without a time service there is no reading, Refresh is not called and the chests keep the
    // locked look that Create gave them.
    if (const std::optional<std::int64_t> now = Now(); now && *now != _shownSecond) {
        Refresh(*now);
    }
}

void DailyChestsContainer::OnDisable() {
    DisableHurryUp();
}

std::optional<std::int64_t> DailyChestsContainer::Now() const {
    if (!_settings.timeService) {
        return std::nullopt;
    }
    return TimeHelper::TotalSeconds(_settings.timeService->CurrentDateTimeOffset().dateTime);
}

void DailyChestsContainer::Refresh(std::int64_t now) {
    _shownSecond = now;
    const int opened = _progress.OpenedInRow(now);
    const bool due = _progress.IsDue(now);
    // With three chests, four claims and the last one yesterday, one counts as opened: chest 0
    // shows Opened, chest 1 Ready and chest 2 Locked. Once chest 1 is claimed, two count as opened
    // and chest 2 stays Locked until the next day.
    for (int i = 0; i < static_cast<int>(_settings.dailyChests.size()); ++i) {
        if (DailyChest* chest = _settings.dailyChests[static_cast<std::size_t>(i)].Get()) {
            chest->Show(i < opened           ? DailyChest::State::Opened
                        : due && i == opened ? DailyChest::State::Ready
                                             : DailyChest::State::Locked);
        }
    }
    if (engine::Label* countdown = _settings.countdownText.Get()) {
        countdown->SetText(
            due ? ReadyText
                : fmt::format("Next chest in {}",
                              TimeHelper::FormatTime(TimeSpan{_progress.SecondsUntilDue(now)})));
    }
}

void DailyChestsContainer::DisableHurryUp() {
    if (engine::Button* button = _settings.hurryUpButton.Get()) {
        button->SetInteractable(false);
    }
}

}  // namespace farmshop
