#pragma once
// A developer's button that grants cash: OnClicked with cheatType "Money" adds `amount` cash to the
// player's stats; other types do nothing. It removes its own object as soon as it wakes, so no
// player of the game ever sees one; it keeps working only where nothing wakes it (a tool that
// calls OnClicked on a built, inactive button).
//
//   auto& cheat = object.AddComponent<CheatButton>(CheatButton::Settings{"Money", 1000});
#include <string>
#include <utility>

#include "engine/core/Component.h"

namespace farmshop {

class CheatButton : public engine::Component {
public:
    struct Settings {
        std::string cheatType;
        int amount = 0;
    };

    explicit CheatButton(Settings settings) : _settings(std::move(settings)) {}

    void OnClicked();

protected:
    void Awake() override;

private:
    Settings _settings;
};

}  // namespace farmshop
