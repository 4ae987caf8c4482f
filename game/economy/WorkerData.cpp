/*
 * Builds worker records from a range-checked data entry, or from constructor arguments that are
 * stored as given.
 */
#include "game/economy/WorkerData.h"

#include <utility>

#include "game/economy/DataLimits.h"

namespace farmshop {

WorkerData::WorkerData(std::string id, float normalWalkSpeed, int normalCarryCapacity)
    : _id(std::move(id)),
      _normalWalkSpeed(normalWalkSpeed),
      _normalCarryCapacity(normalCarryCapacity) {}

WorkerData WorkerData::Read(const engine::DataReader& reader) {
    // Speed must be above 0 while capacity may be exactly 1, so a loaded worker can both move and
    // carry.
    return WorkerData(reader.String("Id"),
                      reader.FloatAbove("NormalWalkSpeed", 0.0f, kMaxDataSpeed),
                      reader.IntIn("NormalCarryCapacity", 1, kMaxDataCount));
}

}  // namespace farmshop
