#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/economy/Currencies.h"

namespace farmshop {

// The shop's panel for what a chest gave: the cash and the coins, over a dimmed background that
// closes it when tapped, and on its own after three seconds. It is a panel of the shop, not a
// popup of its own: the PopupManager does not know it. The daily chests open it with what the
// chest paid.
class ChestSuccessPopup : public engine::Component {
public:
    static constexpr float CloseAfterSeconds = 3.0f;

    struct Settings {
        engine::Ref<engine::GameObject> view;  // hidden while closed; the panel's object stays on
        engine::Ref<engine::Label> cashAmountText;
        engine::Ref<engine::Label> coinAmountText;
        engine::Ref<engine::Button> backgroundButton;
    };

    // Builds the panel over the whole of `parent`, hidden.
    static ChestSuccessPopup& Create(engine::RectTransform& parent);

    void Configure(Settings settings) { _settings = settings; }
    // Hides the panel and wires its background.
    void Init();
    bool IsOpen() const;
    void Open(const Currencies& currencies);
    void Close();
    void OnBackgroundButtonClicked() { Close(); }

    const Settings& Parts() const { return _settings; }

protected:
    void OnDestroy() override;

private:
    engine::Routine WaitAndCloseRoutine(float delay);

    Settings _settings;
    engine::RoutineHandle _waitAndCloseRoutine;
};

}  // namespace farmshop
