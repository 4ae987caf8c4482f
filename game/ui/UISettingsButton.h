#pragma once
// The HUD's gear at the top right: a tap asks for the settings popup, unless it is already open
// or waiting.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"

namespace engine {
class RectTransform;
}

namespace farmshop {

class UISettingsButton : public engine::Component {
public:
    struct Settings {
        engine::Ref<engine::Button> button;
    };

    // Builds the button under the HUD's root.
    static UISettingsButton& Create(engine::RectTransform& hudRoot);

    engine::Button* GetButton() const { return _settings.button.Get(); }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void OnClicked();

    Settings _settings;
};

}  // namespace farmshop
