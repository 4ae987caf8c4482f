#pragma once
// The HUD's root: a panel over the screen's safe area (SafeAreaContainer) holding the player's
// counters (PlayerUI), the main buttons, the slot of the tutorial's instruction box and a notice
// that progress is not being saved. The session calls Init right after the map is restored.
//
//   GameUI& hud = GameUI::Create(screenRoot, balance, &store);
//   UISettingsButton::Create(hud.Root());        // the buttons build themselves under the root
//
// The saving notice reads the store's health once a second; it stays hidden while saves work.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"

namespace engine {
class Label;
class PreferenceStore;
class RectTransform;
}  // namespace engine

namespace farmshop {

struct Balance;
class PlayerUI;

class GameUI : public engine::Component {
public:
    struct Settings {
        engine::Ref<engine::RectTransform> root;
        engine::Ref<PlayerUI> playerUI;
        engine::Ref<engine::RectTransform> instructionBoxSlot;  // empty until the tutorial fills it
        engine::Ref<engine::Label> savingNotice;
        const engine::PreferenceStore* store = nullptr;  // none: no notice
    };

    static GameUI& Create(engine::RectTransform& screen, const Balance& balance,
                          const engine::PreferenceStore* store);

    void Init() {}

    engine::RectTransform& Root() const { return *_settings.root.Get(); }
    PlayerUI& GetPlayerUI() const { return *_settings.playerUI.Get(); }
    engine::RectTransform* InstructionBoxSlot() const { return _settings.instructionBoxSlot.Get(); }
    const engine::Label* SavingNotice() const { return _settings.savingNotice.Get(); }

protected:
    void Start() override;

private:
    engine::Routine WatchSaving();
    void ShowSavingProblem(const std::string& failure);

    Settings _settings;
    std::string _shownFailure;
};

}  // namespace farmshop
