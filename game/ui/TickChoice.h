#pragma once
// An on/off switch of the settings popup: one button over two looks, the "on" one shown while
// the setting is on and the "off" one while it is off. The popup reads the setting and calls
// SetButton; the switch keeps no state of its own.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"

namespace engine {
class GameObject;
class RectTransform;
}  // namespace engine

namespace farmshop {

class TickChoice : public engine::Component {
public:
    struct Settings {
        engine::Ref<engine::Button> button;
        engine::Ref<engine::GameObject> onButton;
        engine::Ref<engine::GameObject> offButton;
    };

    // A row under `parent`: the title at its left, the switch at its right.
    static TickChoice& AddRow(engine::RectTransform& parent, const std::string& title);

    void SetButton(bool state);
    engine::Button* GetButton() const { return _settings.button.Get(); }
    bool ShowsOn() const;

private:
    Settings _settings;
};

}  // namespace farmshop
