/*
 * Copies the loader's progress into the slider on each update, doing nothing while either
 * reference is null.
 */
#include "app/LoadingBar.h"

#include "app/GameLoader.h"
#include "engine/ui/Slider.h"

namespace farmshop {

void LoadingBar::Update() {
    engine::Slider* slider = _settings.slider.Get();
    const GameLoader* loader = _settings.gameLoader.Get();
    if (slider != nullptr && loader != nullptr) {
        slider->SetValue(loader->LoadingProgress());
    }
}

}  // namespace farmshop
