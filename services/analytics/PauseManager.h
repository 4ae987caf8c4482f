#pragma once
// Watches the application's pause and focus for the analytics services, and tells focus only
// when it changes, whichever of the two notifications the platform sent.
//
//   if (PauseManager* pause = PauseManager::Instance(world)) {
//       pause->OnApplicationFocusChange.Subscribe([](bool hasFocus) { ... });
//   }
//
// A pause counts as losing focus and a resume as regaining it, so a platform that reports only
// one of them still gives the whole story; the first report of focus is a change, because the
// watcher starts unfocused.
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine {
class World;
}

namespace farmshop {

class PauseManager final : public engine::Component {
public:
    static constexpr std::string_view ObjectName = "PauseManager";

    // The one watcher, made on first use on an object of its own kept across scene loads; none
    // once the application has started to quit.
    static PauseManager* Instance(engine::World& world);

    engine::Event<bool> OnAppPause;                // paused
    engine::Event<bool> OnApplicationFocusChange;  // has focus

protected:
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;

private:
    void ChangeFocus(bool focused);

    bool _currentFocus = false;
};

}  // namespace farmshop
