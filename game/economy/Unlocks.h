#pragma once
// One level's unlock announcements, shown by the level-up popup: parallel arrays of the unlock's
// kind and the name shown for it, of equal length once loaded.
#include <string>
#include <vector>

#include "engine/storage/DataReader.h"

namespace farmshop {

enum class UnlockType { shop = 0, IAP = 1, Missions = 2, Map = 3, Floors = 4 };

struct Unlocks {
    std::vector<UnlockType> unlockType;
    std::vector<std::string> value;

    // An object {"unlockType": ["shop", ...], "value": ["Bakery", ...]}; throws DataFileError
    // naming the field when a kind is unknown or the arrays differ in length.
    static Unlocks Read(const engine::DataReader& reader);
};

}  // namespace farmshop
