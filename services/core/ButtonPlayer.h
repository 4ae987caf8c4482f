#pragma once
// Base of the small players that act on demand or on every click of the button on their object
// (sounds, vibrations). Derived players call BindToButton from Start, when their designer
// settings are known: the map builder configures a player after adding it.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"

namespace farmshop {

class ButtonPlayer : public engine::Component {
public:
    virtual void Play() = 0;

protected:
    // Plays on every click of the object's button from now on, if asked and there is one.
    void BindToButton(bool playOnButtonClick);
    void OnDestroy() override;

private:
    void OnClick() { Play(); }

    engine::Ref<engine::Button> _button;
};

}  // namespace farmshop
