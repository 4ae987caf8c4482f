/*
 * Turns the tutorial's data file into a checked list of Steps. Load opens the file and hands its
 * reader to Read, which passes each array entry to ReadStep; that reads the step type first and
 * then just the fields this type uses. ReadTarget, ReadItem and ReadLine check names against the
 * map's first shop, the economy's items and the rows of the two desks. A fault throws through
 * Fail, so a caller gets either the complete list or none.
 */
#include "game/tutorial/TutorialData.h"

#include <algorithm>
#include <array>
#include <span>
#include <string>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "engine/storage/DataFile.h"
#include "game/economy/DataLimits.h"
#include "game/economy/EconomyData.h"
#include "game/economy/EnumNames.h"
#include "game/economy/StatIncreaseType.h"
#include "game/ui/HRPopup.h"
#include "game/ui/UpgradePopup.h"
#include "game/world/MapLayout.h"

namespace farmshop {
namespace {

// The array's size is tied to StatIncreaseTypeCount: one name too many does not compile, but a
// missing one would silently leave an empty name at the end. These are the spellings the data has
// to use.
constexpr std::array<std::string_view, StatIncreaseTypeCount> kStatNames = {
    "MoveSpeed",      "CarryCapacity", "EarningMultiplyer",
    "HiredMoveSpeed", "HiredCapacity", "HiredAmount"};

// The ids a step of each targeted kind may name in the tutorial's shop.
std::vector<std::string> TargetIds(StepType type, const LayoutShop& shop) {
    // Stays empty for step types without a target, and ReadTarget would then reject any id.
    std::vector<std::string> ids;
    switch (type) {
        case StepType::shop:
            ids.push_back(shop.id);
            break;
        case StepType::build:
            for (const LayoutBuildSite& site : shop.buildSites) {
                ids.push_back(site.id);
            }
            break;
        case StepType::pickup:
            for (const LayoutStorage& storage : shop.storages) {
                // A storage goes by its item here, so a pickup step at the wheat storage has the
                // BuildID "wheat".
                ids.push_back(storage.item);
            }
            break;
        case StepType::drop:
            for (const LayoutBuildSite& site : shop.buildSites) {
                if (site.kind == SiteContent::Shelf) {
                    // A shelf has its own id apart from that of the site it is built on: a build
                    // step names site.id, a drop step names site.shelf.id.
                    ids.push_back(site.shelf.id);
                }
            }
            break;
        default:
            break;
    }
    return ids;
}

std::string ReadTarget(const engine::DataReader& step, StepType type, const LayoutShop& shop) {
    const engine::DataReader field = step.Child("BuildID");
    std::string id = field.AsString();
    const std::vector<std::string> ids = TargetIds(type, shop);
    // Checking at load time catches a mistyped id here; during play FindById or SiteSpot would
    // merely return null and the step would have no arrow.
    if (std::find(ids.begin(), ids.end(), id) == ids.end()) {
        field.Fail(fmt::format("'{}' is not a {} target of shop '{}'; expected one of {}", id,
                               StepTypeNames[static_cast<std::size_t>(type)], shop.id,
                               fmt::join(ids, ", ")));
    }
    return id;
}

const ItemData* ReadItem(const engine::DataReader& step, const EconomyData& economy) {
    const engine::DataReader field = step.Child("Item");
    const std::string id = field.AsString();
    // The step keeps this pointer and the controller compares it by address, so the economy data
    // has to outlive the tutorial data.
    const ItemData* item = economy.Items.Find(id);
    if (item == nullptr) {
        field.Fail(fmt::format("no item '{}' in data/items.json", id));
    }
    return item;
}

// The line must be one the desk of the step's kind sells, or the step could never complete.
std::int32_t ReadLine(const engine::DataReader& step, std::span<const UpgradeOffer> desk,
                      std::string_view deskName) {
    const engine::DataReader field = step.Child("UpgradeType");
    const auto type = ReadEnumName<StatIncreaseType>(field, kStatNames);
    // The check covers the step's own desk only: a line sold at the upgrade desk alone is refused
    // for a hire step. With an empty desk none_of is true and each line is refused.
    if (std::none_of(desk.begin(), desk.end(),
                     [type](const UpgradeOffer& row) { return row.type == type; })) {
        field.Fail(fmt::format("'{}' is not sold at the {}", field.AsString(), deskName));
    }
    return static_cast<std::int32_t>(type);
}

// Fields the step type doesn't use are not read and keep their defaults, for example a null
// itemNeeded on a build step.
Steps ReadStep(const engine::DataReader& reader, const EconomyData& economy,
               const LayoutShop& shop) {
    Steps step;
    step.stepType = ReadEnumName<StepType>(reader.Child("StepType"), StepTypeNames);
    step.description = reader.String("Description");
    if (step.description.empty()) {
        reader.Child("Description").Fail("a step needs a text to show");
    }
    switch (step.stepType) {
        case StepType::cash:
            step.value = reader.IntIn("Value", 0, kMaxDataAmount);
            break;
        case StepType::shop:
        case StepType::build:
            step.buildID = ReadTarget(reader, step.stepType, shop);
            break;
        case StepType::pickup:
        case StepType::drop:
            step.buildID = ReadTarget(reader, step.stepType, shop);
            step.itemNeeded = ReadItem(reader, economy);
            break;
        case StepType::hire:
            step.upgradeType = ReadLine(reader, HRPopup::Rows, "hiring desk");
            break;
        case StepType::upgrade:
            step.upgradeType = ReadLine(reader, UpgradePopup::Rows, "upgrade desk");
            break;
        // Needs no further field, because the sale of any item completes the step.
        case StepType::sell:
            break;
    }
    return step;
}

}  // namespace

TutorialData TutorialData::Read(const engine::DataReader& reader, const EconomyData& economy,
                                const MapLayout& layout) {
    const engine::DataReader steps = reader.Array("TutorialSteps");
    // Has to come before the loop, since front() on an empty vector is undefined. It applies even
    // when the list of steps is empty.
    if (layout.shops.empty()) {
        steps.Fail("the map has no shop for the tutorial to work in");
    }
    TutorialData data;
    data.TutorialSteps.reserve(steps.Size());
    for (std::size_t i = 0; i < steps.Size(); ++i) {
        // File order is playing order, and the saved progress is an index into it: a stored 3
        // resumes at the fourth entry, so inserting or moving entries shifts where saved games
        // resume.
        data.TutorialSteps.push_back(ReadStep(steps.At(i), economy, layout.shops.front()));
    }
    return data;
}

TutorialData TutorialData::Load(const std::filesystem::path& dataRoot, const EconomyData& economy,
                                const MapLayout& layout) {
    // Kept in a named local so that the file outlives the reader taken from it until Read has
    // returned.
    const engine::DataFile file = engine::DataFile::Open(dataRoot, FileName);
    return Read(file.Reader(), economy, layout);
}

}  // namespace farmshop
