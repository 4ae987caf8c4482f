#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"

namespace farmshop {

class DailyChestsContainer;

// One chest of the shop's daily-chest row: the chest over its rays and a claim button under it.
// Tapping the chest or its button asks the container to open it; the container says which of
// the three looks the chest shows.
class DailyChest : public engine::Component {
public:
    enum class State { Locked, Ready, Opened };

    struct Settings {
        engine::Ref<engine::Image> chestImage;
        engine::Ref<engine::Image> raysImage;
        engine::Ref<engine::Button> chestButton;
        engine::Ref<engine::Button> claimButton;
        engine::Ref<engine::Label> claimCaption;
        std::string closedSprite;
        std::string openedSprite;
    };

    // A chest card of `size` at `position` in `parent`.
    static DailyChest& Create(engine::RectTransform& parent, glm::vec2 size, glm::vec2 position);

    void Configure(Settings settings) { _settings = std::move(settings); }
    void Init(DailyChestsContainer& container, int index);
    // Only a ready chest takes taps and turns its rays.
    void Show(State state);

    int Index() const { return _index; }
    State Shown() const { return _state; }
    DailyChestsContainer* Container() const { return _dailyChestsContainer.Get(); }
    const Settings& Parts() const { return _settings; }

protected:
    void OnDestroy() override;

private:
    void OnClaimClicked();

    Settings _settings;
    engine::Ref<DailyChestsContainer> _dailyChestsContainer;
    int _index = 0;
    State _state = State::Locked;
};

}  // namespace farmshop
