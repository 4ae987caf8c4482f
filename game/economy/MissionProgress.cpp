/*
 * Writes a mission's progress to a save record and reads it back under the same keys.
 */
#include "game/economy/MissionProgress.h"

namespace farmshop {

DataContainer MissionProgress::Serialize() const {
    DataContainer data;
    data.Set("FullfilledAmount", FulfilledAmount);
    data.Set("RewardObtained", RewardObtained);
    data.Set("VersionIndex", VersionIndex);
    return data;
}

void MissionProgress::Deserialize(DataContainer data) {
    // Missing keys fall back to these defaults; RewardShown keeps its current value.
    FulfilledAmount = data.Get("FullfilledAmount", 0);
    RewardObtained = data.Get("RewardObtained", false);
    VersionIndex = data.Get("VersionIndex", 0);
}

}  // namespace farmshop
