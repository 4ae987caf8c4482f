#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace engine {
class RectTransform;
}

namespace farmshop {

// The HUD's shop button, top right under the premium counter. It opens the shop (IAPShopPopup)
// from the level IAPShopLevelRequirement of data/balance.json on; below it the button is
// invisible and lets touches through, and the level-up that reaches the level brings it in.
//
// Init reads the player's level and follows its changes; the button calls it itself once the
// session has restored the player (InitializationCompletedEvent), and until then it stays off.
class UiShopButton : public engine::Component {
public:
    struct Settings {
        engine::Ref<engine::Button> button;
        engine::Ref<engine::Image> image;
    };

    // Builds the button at the HUD's top right, under `hudRoot`.
    static UiShopButton& Create(engine::RectTransform& hudRoot);

    void Configure(Settings settings) { _settings = settings; }
    void Init();
    void CheckRequirements(int level);
    void OnLevelChanged(int newLevel, int oldLevel);
    void EnableButton();
    void DisableButton();
    void OnButtonClicked();

    bool IsEnabled() const { return _enabled; }
    engine::Button* GetButton() const { return _settings.button.Get(); }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    Settings _settings;
    bool _enabled = false;
    bool _subscribed = false;
};

}  // namespace farmshop
