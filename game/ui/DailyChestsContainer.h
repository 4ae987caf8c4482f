#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"

namespace farmshop {

class ChestSuccessPopup;
class DailyChest;

// The shop's daily-chest section: a titled row of chests and a hurry-up button. Without a timing
// rule there is nothing to hurry, so the button stays switched off, also after a press.
class DailyChestsContainer : public engine::Component {
public:
    static constexpr int ChestCount = 3;
    static constexpr float Height = 820.0f;

    struct Settings {
        std::vector<engine::Ref<DailyChest>> dailyChests;
        engine::Ref<engine::Button> hurryUpButton;
        engine::Ref<ChestSuccessPopup> chestSuccessPopup;
    };

    // The section, `width` wide with its top edge at `top` below the top of `parent`; the panel
    // that shows a chest's reward is handed in.
    static DailyChestsContainer& Create(engine::RectTransform& parent, float width, float top,
                                        ChestSuccessPopup& chestSuccessPopup);

    void Configure(Settings settings) { _settings = std::move(settings); }
    // Numbers the chests in order and switches the hurry-up button off.
    void Init();

    ChestSuccessPopup* GetChestSuccessPopup() const { return _settings.chestSuccessPopup.Get(); }
    const Settings& Parts() const { return _settings; }

protected:
    void OnDisable() override;

private:
    void DisableHurryUp();

    Settings _settings;
};

}  // namespace farmshop
