#include "game/economy/WorkerData.h"

#include <utility>

namespace farmshop {

WorkerData::WorkerData(std::string id, float normalWalkSpeed, int normalCarryCapacity)
    : _id(std::move(id)),
      _normalWalkSpeed(normalWalkSpeed),
      _normalCarryCapacity(normalCarryCapacity) {}

WorkerData WorkerData::Read(const engine::DataReader& reader) {
    return WorkerData(reader.String("Id"), reader.Float("NormalWalkSpeed"),
                      reader.Int("NormalCarryCapacity"));
}

}  // namespace farmshop
