/*
 * Ties Play to clicks of the button on the same object and drops the subscription when the
 * component is destroyed.
 */
#include "services/core/ButtonPlayer.h"

#include "engine/core/GameObject.h"

namespace farmshop {

void ButtonPlayer::BindToButton(bool playOnButtonClick) {
    if (!playOnButtonClick) {
        return;
    }
    if (engine::Button* button = GetComponent<engine::Button>()) {
        button->ClickEvent.Subscribe(this, &ButtonPlayer::OnClick);
        // Remembered only once subscribed, so OnDestroy undoes nothing that was not bound.
        _button = button;
    }
}

void ButtonPlayer::OnDestroy() {
    if (engine::Button* button = _button.Get()) {
        button->ClickEvent.Unsubscribe(this, &ButtonPlayer::OnClick);
    }
}

}  // namespace farmshop
