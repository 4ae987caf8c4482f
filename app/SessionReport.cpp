/*
 * Reads the scene's current state and the tally's running counts into one JSON object.
 * CollectSessionReport finds the session first, reaches the player, map, mission board, audio and
 * tutorial through it, and hands the map to AddShopFigures for the shop totals. A missing part
 * either drops its keys or leaves a zero, null or empty value, so a reader of the report has to
 * allow for both.
 */
#include "app/SessionReport.h"

#include "app/SessionTally.h"
#include "engine/core/World.h"
#include "game/economy/PlayerStats.h"
#include "game/scene/GameController.h"
#include "game/session/MapElement.h"
#include "game/tutorial/TutorialController.h"
#include "game/world/BuildSiphon.h"
#include "game/world/HiredEmployee.h"
#include "game/world/Map.h"
#include "game/world/MissionBoard.h"
#include "game/world/OfflineEarnings.h"
#include "game/world/Player.h"
#include "game/world/ShopManager.h"
#include "services/core/AudioController.h"

namespace farmshop {

namespace {

void AddShopFigures(nlohmann::ordered_json& report, const Map& map) {
    int built = 0;
    int workers = 0;
    int hireUpgrades = 0;
    int upgrades = 0;
    for (const auto& ref : map.Shops()) {
        const ShopManager* shop = ref.Get();
        // An empty reference adds nothing to the sums but still counts in shops_total, which is
        // the size of the whole list.
        if (!shop) {
            continue;
        }
        built += shop->Built() ? 1 : 0;
        for (const auto& employee : shop->Employees()) {
            // An employee counts as hired only while its own game object is active, so one that
            // exists but is switched off is left out.
            workers += employee && employee->GetGameObject().ActiveSelf() ? 1 : 0;
        }
        hireUpgrades += shop->UpgradeHiredAmount();
        // The hired amount is kept out of this sum: speed 2, capacity 1, earning 0, hire speed 1
        // and hire capacity 0 add 4, however many hires were bought.
        upgrades += shop->UpgradeSpeed() + shop->UpgradeCapacity() + shop->UpgradeEarning() +
                    shop->UpgradeHireSpeed() + shop->UpgradeHireCapacity();
    }
    report["shops_built"] = built;
    report["shops_total"] = map.Shops().size();
    report["workers_hired"] = workers;
    report["hire_upgrades"] = hireUpgrades;
    report["upgrades_bought"] = upgrades;
}

}  // namespace

nlohmann::ordered_json CollectSessionReport(engine::World& world, const SessionTally& tally) {
    nlohmann::ordered_json report = nlohmann::ordered_json::object();
    GameController* session = world.FindFirstObjectByType<GameController>(true);
    if (!session) {
        return report;
    }
    report["first_start"] = session->FirstStart();
    // Without a player these four keys are absent rather than zero.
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
            // Counted after the check above, so unlike shops_total this total covers live elements
            // only.
            ++total;
            unlocked += live->IsUnlocked() ? 1 : 0;
            // Build sites are map elements too, so each one adds to both totals, and being
            // unlocked is counted apart from being built.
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
    if (const Map* map = session->GetMap()) {
        AddShopFigures(report, *map);
    }
    report["items_sold"] = tally.ItemsSold();
    report["customers_served"] = tally.CustomersServed();
    // A default-constructed value is JSON null, which keeps the key present when nothing was sold.
    report["first_sale_seconds"] = tally.FirstSaleSeconds()
                                       ? nlohmann::ordered_json(*tally.FirstSaleSeconds())
                                       : nlohmann::ordered_json();
    report["level_up_seconds"] = tally.LevelUpSeconds();
    if (const MissionBoard* board = session->GetMissionBoard()) {
        report["missions_completed"] = board->CompletedCount();
        report["missions_claimed"] = board->ClaimedCount();
    }
    // Set to an empty object first, so the key is there even when no popup was opened.
    report["popups_opened"] = nlohmann::ordered_json::object();
    for (const auto& [popup, count] : tally.PopupsOpened()) {
        report["popups_opened"][popup] = count;
    }
    report["sounds_played"] = nlohmann::ordered_json::object();
    if (const AudioController* audio = session->GetAudioController()) {
        for (const auto& [sound, count] : audio->SoundsPlayed()) {
            report["sounds_played"][sound] = count;
        }
    }
    report["gems_earned"] = tally.GemsEarned();
    const OfflineEarnings* offline = session->GetOfflineEarnings();
    // Zero stands both for a session without an offline earnings object and for a run that was
    // paid nothing.
    report["offline_earnings"] = offline ? offline->PaidThisRun() : 0;
    const TutorialController* tutorial = session->GetTutorialController();
    report["tutorial_step"] =
        tutorial ? nlohmann::ordered_json(tutorial->TutorialStep()) : nlohmann::ordered_json();
    report["tutorial_completed_seconds"] =
        tally.TutorialCompletedSeconds() ? nlohmann::ordered_json(*tally.TutorialCompletedSeconds())
                                         : nlohmann::ordered_json();
    report["saves"] = session->SaveCount();
    return report;
}

}  // namespace farmshop
