#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace farmshop {

class DailyChestsContainer;

// One chest of the shop's daily-chest row: the chest over its rays and a claim button under it.
// Daily chests have no timing rule or reward yet, so the chest stays closed and its buttons do
// nothing; the opened sprite is there for whoever gives them one.
class DailyChest : public engine::Component {
public:
    struct Settings {
        engine::Ref<engine::Image> chestImage;
        engine::Ref<engine::Image> raysImage;
        engine::Ref<engine::Button> chestButton;
        engine::Ref<engine::Button> claimButton;
        std::string closedSprite;
        std::string openedSprite;
    };

    // A chest card of `size` at `position` in `parent`.
    static DailyChest& Create(engine::RectTransform& parent, glm::vec2 size, glm::vec2 position);

    void Configure(Settings settings) { _settings = std::move(settings); }
    void Init(DailyChestsContainer& container, int index);

    int Index() const { return _index; }
    DailyChestsContainer* Container() const { return _dailyChestsContainer.Get(); }
    const Settings& Parts() const { return _settings; }

private:
    Settings _settings;
    engine::Ref<DailyChestsContainer> _dailyChestsContainer;
    int _index = 0;
};

}  // namespace farmshop
