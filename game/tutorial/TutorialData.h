#pragma once
// The first-time tutorial's steps, in order, from data/tutorial.json:
//
//   { "TutorialSteps": [ { "StepType": "cash", "Description": "Grab the cash", "Value": 10 },
//                        { "StepType": "pickup", "Description": "...", "BuildID": "wheat",
//                          "Item": "wheat" }, ... ] }
//
// Every step needs "StepType" and "Description". Targets are checked against the first shop of
// the map being played, the one the tutorial works in: "BuildID" is that shop's id for a shop
// step, one of its build sites for a build step, one of its storages (named by their item) for
// a pickup step and one of its shelves for a drop step; pickup and drop steps name an "Item" of
// data/items.json; a cash step needs "Value"; hire and upgrade steps an "UpgradeType" that the
// hiring or the upgrade desk sells. The first fault throws DataFileError naming file and field.
#include <filesystem>
#include <string_view>
#include <vector>

#include "game/tutorial/Steps.h"

namespace engine {
class DataReader;
}

namespace farmshop {

struct EconomyData;
struct MapLayout;

struct TutorialData {
    static constexpr std::string_view FileName = "tutorial.json";

    std::vector<Steps> TutorialSteps;

    static TutorialData Read(const engine::DataReader& reader, const EconomyData& economy,
                             const MapLayout& layout);
    static TutorialData Load(const std::filesystem::path& dataRoot, const EconomyData& economy,
                             const MapLayout& layout);
};

}  // namespace farmshop
