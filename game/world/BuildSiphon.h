#pragma once
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "game/session/MapElement.h"

namespace farmshop {

class BuildData;
class Siphon;

// A build site inside a shop: a shelf or desk that stands dilapidated, or not at all, until the
// player pays its siphon. Paying builds it with a celebration (BuildCelebration), grants the
// build's XP and unlocks the sites that follow it. Its record is the map element's plus its
// siphon's and whether it is built.
//
//   site.Configure({.element = element, .shelfData = economy.Builds.Get("build_shelf_corn"),
//                   .buildCashSiphon = siphon, .builtContainer = shelf, ...});
//
// Traps: a site that is restored unlocked runs its first unlock update only in the map's second
// pass (InitAfterDeserialize), after its siphon is restored, so a site that starts built is
// built then and not half-way through its own restore.
class BuildSiphon : public MapElement {
public:
    static constexpr std::string_view BuildCashSiphonKey = "BuildCashSiphon";
    static constexpr std::string_view BuiltKey = "Built";

    struct Settings {
        MapElement::Settings element{};
        const BuildData* shelfData = nullptr;  // a record of the economy's Builds
        engine::Ref<Siphon> buildCashSiphon{};
        engine::Ref<engine::GameObject> dilapidatedContainer{};  // may be empty
        engine::Ref<engine::GameObject> builtContainer{};
        std::vector<engine::Ref<engine::GameObject>> builtAdditions{};
        std::vector<engine::Ref<BuildSiphon>> nextSiphons{};
    };

    void Configure(Settings settings);

    DataContainer Serialize() const override;
    void Deserialize(DataContainer data) override;

    void Build(bool fromInit);
    void UnlockThis() { Unlock(); }

    Siphon* BuildCashSiphon() const { return _settings.buildCashSiphon.Get(); }
    const BuildData* GetBuildData() const { return _settings.shelfData; }
    bool Built() const { return _built; }

protected:
    void Unlocked(bool firstUnlock) override;
    void OnDestroy() override;

private:
    void OnPaymentCompleted(Siphon& siphon);
    void ShowBuilt(bool fromInit);

    Settings _settings;  // its element record lives in MapElement
    bool _built = false;
};

}  // namespace farmshop
