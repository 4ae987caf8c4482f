#pragma once
#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/DailyChestProgress.h"

namespace farmshop {

class ChestSuccessPopup;
class DailyChest;
class TimeService;

// The shop's daily-chest section: a titled row of chests, the time until the next one, and a
// hurry-up button. One chest opens a day on the time service's clock (DailyChestProgress),
// paying its reward of data/balance.json and showing it in the chest reward panel. Hurrying
// would need a rewarded video, which this game has no provider for, so the button stays off.
//
// Without a time service (scenes built for tests that do not need one) every chest stays shut:
// a wall clock in its place would hand the player a free chest for moving the device's clock.
class DailyChestsContainer : public engine::Component {
public:
    static constexpr int ChestCount = DailyChestProgress::ChestCount;
    static constexpr float Height = 820.0f;
    static constexpr const char* ReadyText = "Today's chest is ready!";

    struct Settings {
        std::vector<engine::Ref<DailyChest>> dailyChests;
        engine::Ref<engine::Button> hurryUpButton;
        engine::Ref<engine::Label> countdownText;
        engine::Ref<ChestSuccessPopup> chestSuccessPopup;
        const TimeService* timeService = nullptr;  // owned by the application
        engine::PreferenceStore* store = nullptr;  // owned by the application; keeps the progress
    };

    // The section, `width` wide with its top edge at `top` below the top of `parent`; the panel
    // that shows a chest's reward, the clock and the store are handed in.
    static DailyChestsContainer& Create(engine::RectTransform& parent, float width, float top,
                                        ChestSuccessPopup& chestSuccessPopup,
                                        const TimeService* timeService,
                                        engine::PreferenceStore* store);

    void Configure(Settings settings) { _settings = std::move(settings); }
    // Numbers the chests in order, reads the progress and switches the hurry-up button off.
    void Init();
    // Opens the chest at `index` when it is the one due now; any other tap does nothing.
    void Claim(int index);

    const DailyChestProgress& Progress() const { return _progress; }
    ChestSuccessPopup* GetChestSuccessPopup() const { return _settings.chestSuccessPopup.Get(); }
    const Settings& Parts() const { return _settings; }

protected:
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

private:
    // The clock's seconds since 1970; nothing without a time service.
    std::optional<std::int64_t> Now() const;
    void Refresh(std::int64_t now);
    void DisableHurryUp();

    Settings _settings;
    DailyChestProgress _progress;
    // The second the row and the countdown show, so a frame within it formats no text.
    std::int64_t _shownSecond = std::numeric_limits<std::int64_t>::min();
};

}  // namespace farmshop
