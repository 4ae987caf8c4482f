/*
 * Builds the parallel lists of unlock kinds and shown names from one data object, with the kinds
 * read first to set the expected count.
 */
#include "game/economy/Unlocks.h"

#include <array>
#include <string_view>

#include <fmt/format.h>

#include "game/economy/DataArrays.h"
#include "game/economy/EnumNames.h"

namespace farmshop {
namespace {

// Positions match the UnlockType values, so the two lists must change together.
constexpr std::array<std::string_view, 5> UnlockTypeNames{"shop", "IAP", "Missions", "Map",
                                                          "Floors"};

}  // namespace

Unlocks Unlocks::Read(const engine::DataReader& reader) {
    Unlocks unlocks;
    engine::DataReader types = reader.Array("unlockType");
    for (std::size_t i = 0; i < types.Size(); ++i) {
        unlocks.unlockType.push_back(ReadEnumName<UnlockType>(types.At(i), UnlockTypeNames));
    }
    engine::DataReader values = reader.Array("value");
    // Three kinds with two names stop the load here, since index i must describe one unlock in
    // both lists.
    if (values.Size() != types.Size()) {
        values.Fail(fmt::format("has {} entries but unlockType has {}; the two arrays go in pairs",
                                values.Size(), types.Size()));
    }
    unlocks.value = ReadStrings(values);
    return unlocks;
}

}  // namespace farmshop
