#pragma once
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Scene.h"
#include "engine/ui/Image.h"

namespace farmshop {

// The strip of level tabs beside an upgrade row: one tab per level, lit for every level bought.
class UpgradeLevelTabs : public engine::Component {
public:
    struct Settings {
        std::string tabOnSprite;
        std::string tabOffSprite;
        std::vector<engine::Ref<engine::Image>> tabs;  // one per level, first level first
    };

    // A row of tabCount tab images.
    static engine::Prefab Template(int tabCount);

    void Configure(Settings settings) { _settings = std::move(settings); }
    // Lights the tabs below currentUpgrade and dims the others.
    void UpdateVisuals(int currentUpgrade);

    const std::vector<engine::Ref<engine::Image>>& Tabs() const { return _settings.tabs; }

private:
    Settings _settings;
};

}  // namespace farmshop
