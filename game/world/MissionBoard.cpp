/*
 * Runs the list of shop missions: it builds them from the mission data, saves and restores their
 * progress, and shows a few at a time once the player reaches the unlocking level. Missions stay
 * in data order, and the shown ones are the first few whose reward has not been claimed. Claiming
 * one therefore moves the next into view, where it gets activated. Both Deserialize and Init
 * create the missions if needed, so a new game works without a save, and progress restored before
 * Init decides which missions it activates.
 */
#include "game/world/MissionBoard.h"

#include <algorithm>
#include <string>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "engine/core/Log.h"
#include "game/save/RecordRepairs.h"
#include "game/session/Session.h"
#include "game/world/Player.h"

namespace farmshop {
namespace {

// One mission's progress record with the mission's id, as the board saves it.
struct SavedProgress {
    // References, not copies, so a record must be written out before the mission it refers to goes
    // away.
    const std::string& id;
    const MissionProgress& progress;

    // Puts the id beside the progress fields in one flat record. Deserialize matches records by
    // this id, so reordering the mission data does not mix up progress.
    DataContainer Serialize() const {
        DataContainer record = progress.Serialize();
        record.Set(MissionBoard::IdKey, id);
        return record;
    }
};

}  // namespace

// Finds the first level-up entry that unlocks missions. Entry 0 is applied on leaving level 1, so
// a match there gives level 2. Empty means no entry unlocks them, and Init then leaves the board
// locked.
std::optional<int> MissionBoard::UnlockLevel(const Balance& balance) {
    for (std::size_t i = 0; i < balance.LevelUpUnlocks.size(); ++i) {
        const std::vector<UnlockType>& types = balance.LevelUpUnlocks[i].unlockType;
        if (std::ranges::find(types, UnlockType::Missions) != types.end()) {
            return static_cast<int>(i) + 2;  // entry i is for leaving level i + 1
        }
    }
    return std::nullopt;
}

// Looked up afresh on each call and null while there is no player, so callers must check it.
PlayerStats* MissionBoard::Stats() const {
    Player* player = Session::PlayerOf(*this);
    return player != nullptr ? &player->Stats() : nullptr;
}

void MissionBoard::CreateMissions() {
    PlayerStats* stats = Stats();
    // Makes repeated calls harmless: existing missions and their progress are kept. If the
    // settings or the player are not there yet, nothing is created and a later call can try again.
    if (!_missions.empty() || _settings.missions == nullptr || stats == nullptr) {
        return;
    }
    for (const MissionData& data : _settings.missions->Items()) {
        std::unique_ptr<ShopMission> mission =
            ShopMission::Create(data, *stats, GetWorld(), _settings.shops);
        mission->Init({}, data.Reward(), data.RequiredAmount());
        mission->RewardClaimedEvent.Subscribe(this, &MissionBoard::OnRewardClaimed);
        mission->CompletedEvent.Subscribe(this, &MissionBoard::OnMissionCompleted);
        _missions.push_back(std::move(mission));
    }
}

DataContainer MissionBoard::Serialize() const {
    DataContainer data;
    data.Set(VersionKey, Version);
    std::vector<SavedProgress> records;
    records.reserve(_missions.size());
    for (const auto& mission : _missions) {
        records.push_back({mission->Data().Id(), mission->MissionProgress()});
    }
    data.SetStorableList(RecordsKey, records);
    return data;
}

// Creates the missions first, since records are applied to existing ones. A mission without a
// record keeps the progress it has.
void MissionBoard::Deserialize(DataContainer data) {
    CreateMissions();
    RecordRepairs repairs("missions");
    if (!data.ContainsKey(RecordsKey)) {
        return;
    }
    // A missing version reads as 0. On a mismatch no record is read at all, and the repair report
    // says so.
    if (const int version = data.Get(VersionKey, 0); version != Version) {
        repairs.Note(
            fmt::format("version {} is not {}; every mission starts afresh", version, Version));
        repairs.Report();
        return;
    }
    std::vector<std::string> dropped;
    for (SaveMap& map : data.GetList<SaveMap>(RecordsKey)) {
        DataContainer record(map);
        const std::string id = record.Get(IdKey, std::string());
        auto found = std::ranges::find_if(
            _missions, [&id](const auto& mission) { return mission->Data().Id() == id; });
        if (found == _missions.end()) {
            dropped.push_back(id.empty() ? "(no id)" : engine::Log::Clipped(id));
            continue;
        }
        ShopMission& mission = **found;
        MissionProgress progress;
        progress.Deserialize(record);
        // The required amount comes from the current data and may have dropped since the save: a
        // saved 50 against a requirement of 30 is brought down to 30.
        progress.FulfilledAmount = repairs.Clamped(
            id + ".FullfilledAmount", progress.FulfilledAmount, 0, mission.RequiredAmount);
        mission.Init(progress, mission.Data().Reward(), mission.RequiredAmount);
    }
    if (!dropped.empty()) {
        repairs.Note(fmt::format("records of missions not in data/missions.json dropped: {}",
                                 fmt::join(dropped, ", ")));
    }
    repairs.Report();
}

void MissionBoard::Init() {
    CreateMissions();
    const Session* session = Session::Of(*this);
    _unlockLevel =
        session && session->GetBalance() ? UnlockLevel(*session->GetBalance()) : std::nullopt;
    PlayerStats* stats = Stats();
    if (!_unlockLevel || stats == nullptr) {
        return;
    }
    // A loaded player may already be past the level, and no level change would then come to unlock
    // the board, so it is unlocked at once without subscribing.
    if (stats->Level() >= *_unlockLevel) {
        Unlock();
        return;
    }
    stats->LevelChangedEvent.Subscribe(this, &MissionBoard::OnLevelChanged);
    _levelSubscribed = true;
}

void MissionBoard::OnLevelChanged(int newLevel, int /*oldLevel*/) {
    // Compares with >= so that a jump over the exact level still unlocks. The subscription stays
    // until OnDestroy, and the _unlocked test keeps later levels from raising UnlockedEvent again.
    if (!_unlocked && _unlockLevel && newLevel >= *_unlockLevel) {
        Unlock();
    }
}

void MissionBoard::Unlock() {
    // Set before the event is raised, because Shown returns an empty list while this is false and
    // a listener may ask for it.
    _unlocked = true;
    ActivateShown();
    UnlockedEvent.Raise(*this);
}

void MissionBoard::ActivateShown() {
    for (ShopMission* mission : ShownMissions()) {
        if (!mission->Activated()) {
            mission->Activate();
        }
    }
}

// Counts on RewardObtained being set already; otherwise the claimed mission would still be among
// the shown ones and be activated again. The event comes last so that listeners find the new list
// active.
void MissionBoard::OnRewardClaimed(Mission& mission) {
    if (mission.Activated()) {
        mission.Deactivate();
    }
    if (_unlocked) {
        ActivateShown();
        ShownChangedEvent.Raise(*this);
    }
}

void MissionBoard::ShowHelp(const Mission& mission) {
    const std::optional<glm::vec3> position = mission.GoToHelp();
    Session* session = Session::Of(*this);
    if (position && session != nullptr) {
        session->TemporarilyFocusCamera(*position, false);
    }
}

// Ignores the lock, which Shown checks instead. A completed mission keeps its place until its
// reward is claimed. With a shownCount of 3 and only the first of five claimed, it gives the
// second, third and fourth.
std::vector<ShopMission*> MissionBoard::ShownMissions() const {
    std::vector<ShopMission*> shown;
    for (const auto& mission : _missions) {
        if (static_cast<int>(shown.size()) >= _settings.shownCount) {
            break;
        }
        if (!mission->MissionProgress().RewardObtained) {
            shown.push_back(mission.get());
        }
    }
    return shown;
}

std::vector<Mission*> MissionBoard::Shown() const {
    if (!_unlocked) {
        return {};
    }
    std::vector<ShopMission*> shown = ShownMissions();
    return {shown.begin(), shown.end()};
}

// The earliest unclaimed mission, or null while the board is locked or nothing is left to show.
Mission* MissionBoard::Followed() const {
    const std::vector<Mission*> shown = Shown();
    return shown.empty() ? nullptr : shown.front();
}

// Repeats the walk of ShownMissions without building a list and stops at the first completed
// mission. The two must keep the same rule, or this could announce a reward that isn't on show.
bool MissionBoard::RewardPending() const {
    if (!_unlocked) {
        return false;
    }
    int shown = 0;
    for (const auto& mission : _missions) {
        if (shown >= _settings.shownCount) {
            break;
        }
        if (!mission->MissionProgress().RewardObtained) {
            ++shown;
            if (mission->Completed()) {
                return true;
            }
        }
    }
    return false;
}

// Covers the whole list, shown or not, and doesn't depend on the lock.
int MissionBoard::CompletedCount() const {
    return static_cast<int>(
        std::ranges::count_if(_missions, [](const auto& mission) { return mission->Completed(); }));
}

int MissionBoard::ClaimedCount() const {
    return static_cast<int>(std::ranges::count_if(
        _missions, [](const auto& mission) { return mission->MissionProgress().RewardObtained; }));
}

void MissionBoard::OnDestroy() {
    // Unsubscribes only if Init subscribed and the player still exists. The missions' own events
    // need no such step, since the board owns the missions.
    if (PlayerStats* stats = _levelSubscribed ? Stats() : nullptr) {
        stats->LevelChangedEvent.Unsubscribe(this, &MissionBoard::OnLevelChanged);
    }
    for (const auto& mission : _missions) {
        mission->StopListening();
    }
}

}  // namespace farmshop
