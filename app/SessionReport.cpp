#include "app/SessionReport.h"

#include "engine/core/World.h"
#include "game/economy/PlayerStats.h"
#include "game/session/GameController.h"
#include "game/session/Map.h"
#include "game/session/MapElement.h"
#include "game/world/BuildSiphon.h"
#include "game/world/Player.h"

namespace farmshop {

nlohmann::ordered_json CollectSessionReport(engine::World& world) {
    nlohmann::ordered_json report = nlohmann::ordered_json::object();
    GameController* session = world.FindFirstObjectByType<GameController>(true);
    if (!session) {
        return report;
    }
    report["first_start"] = session->FirstStart();
    if (const Player* player = session->GetPlayer()) {
        const PlayerStats& stats = player->Stats();
        report["level"] = stats.Level();
        report["xp"] = stats.XP();
        report["cash"] = stats.Cash();
        report["premium_currency"] = stats.PremiumCurrency();
    }
    int unlocked = 0;
    int total = 0;
    int sitesBuilt = 0;
    int sitesTotal = 0;
    if (const Map* map = session->GetMap()) {
        for (const auto& [id, element] : map->MapElements()) {
            const MapElement* live = element.Get();
            if (!live) {
                continue;
            }
            ++total;
            unlocked += live->IsUnlocked() ? 1 : 0;
            if (const auto* site = dynamic_cast<const BuildSiphon*>(live)) {
                ++sitesTotal;
                sitesBuilt += site->Built() ? 1 : 0;
            }
        }
    }
    report["elements_unlocked"] = unlocked;
    report["elements_total"] = total;
    report["build_sites_built"] = sitesBuilt;
    report["build_sites_total"] = sitesTotal;
    report["saves"] = session->SaveCount();
    return report;
}

}  // namespace farmshop
