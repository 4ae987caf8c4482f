#pragma once
// The missions of data/missions.json in play: the board makes one mission per record, shows a
// few at a time in the file's order (the first ShownCount not yet claimed) and, when one is
// claimed, shows the next in its place. It opens at the level after the first level whose
// LevelUpUnlocks entry names "Missions" (data/balance.json, by old level - 1); missions count
// only while shown on an open board. The task banner follows Followed(): the first shown mission.
//
//   board.Configure({.missions = &economy.Missions, .shops = shops});
//   board.Deserialize(playerRecord.GetRecord(MissionBoard::MissionsKey));   // by the session
//   board.Init();                       // once the map is restored: opens at the player's level
//   board.ShowHelp(mission);            // the camera visits where the mission is done
//
// Saved with the player's record under "Missions": {"Version": 1, "Records": [{"Id": ...,
// "FullfilledAmount", "RewardObtained", "VersionIndex"}, ...]}. A record of an unknown mission,
// without an id, or of another version is dropped with one warning for the record; a mission
// without a record starts afresh.
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "game/economy/Balance.h"
#include "game/economy/MissionData.h"
#include "game/save/DataContainer.h"
#include "game/world/ShopMission.h"

namespace farmshop {

class MissionBoard : public engine::Component {
public:
    static constexpr std::string_view MissionsKey = "Missions";
    static constexpr std::string_view VersionKey = "Version";
    static constexpr std::string_view RecordsKey = "Records";
    static constexpr std::string_view IdKey = "Id";
    static constexpr int Version = 1;

    struct Settings {
        const RegisterableCollection<MissionData>* missions = nullptr;  // the economy's
        std::vector<engine::Ref<ShopManager>> shops;
        int shownCount = 3;
    };

    void Configure(Settings settings) { _settings = std::move(settings); }

    // The level at which the board opens; none when no level's unlocks name "Missions".
    static std::optional<int> UnlockLevel(const Balance& balance);

    DataContainer Serialize() const;
    // Makes the missions (once) and restores their progress, without events.
    void Deserialize(DataContainer data);
    // Opens the board if the player's level has reached its level, else waits for that level.
    void Init();
    // The camera visits where the mission is done, if it says where.
    void ShowHelp(const Mission& mission);

    bool Unlocked() const { return _unlocked; }
    // In data order.
    const std::vector<std::unique_ptr<ShopMission>>& Missions() const { return _missions; }
    // The missions shown now, in data order; empty until the board opens.
    std::vector<Mission*> Shown() const;
    Mission* Followed() const;
    bool RewardPending() const;
    int CompletedCount() const;
    int ClaimedCount() const;

    engine::Event<MissionBoard&> UnlockedEvent;
    // The shown missions changed: one was claimed and the next took its place.
    engine::Event<MissionBoard&> ShownChangedEvent;
    // Any mission's CompletedEvent, so screens need not follow every mission.
    engine::Event<Mission&> MissionCompletedEvent;

protected:
    void OnDestroy() override;

private:
    void CreateMissions();
    void Unlock();
    void OnLevelChanged(int newLevel, int oldLevel);
    void OnRewardClaimed(Mission& mission);
    void OnMissionCompleted(Mission& mission) { MissionCompletedEvent.Raise(mission); }
    // The first shownCount unclaimed missions.
    std::vector<ShopMission*> ShownMissions() const;
    void ActivateShown();
    PlayerStats* Stats() const;

    Settings _settings;
    std::vector<std::unique_ptr<ShopMission>> _missions;
    std::optional<int> _unlockLevel;
    bool _unlocked = false;
    bool _levelSubscribed = false;
};

}  // namespace farmshop
