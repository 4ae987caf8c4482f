#pragma once
// The saved progress of one mission: how much is done and whether its reward was taken.
// RewardShown is carried in memory only; VersionIndex is kept as it was saved.
#include "game/save/DataContainer.h"

namespace farmshop {

struct MissionProgress {
    int FulfilledAmount = 0;
    bool RewardObtained = false;
    bool RewardShown = false;
    int VersionIndex = 0;

    // "FullfilledAmount" (sic, as older saves spell it), "RewardObtained", "VersionIndex".
    DataContainer Serialize() const;
    void Deserialize(DataContainer data);
};

static_assert(Storable<MissionProgress>);

}  // namespace farmshop
