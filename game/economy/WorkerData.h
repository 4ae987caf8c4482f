#pragma once
// One worker type's designer record (data/workers.json): a hired employee's base walking speed
// and carry capacity, before the shop's staff upgrades.
#include <string>

#include "engine/storage/DataReader.h"
#include "game/economy/IRegisterable.h"

namespace farmshop {

class WorkerData : public IRegisterable {
public:
    WorkerData(std::string id, float normalWalkSpeed, int normalCarryCapacity);
    // One entry of data/workers.json; throws DataFileError naming the field.
    static WorkerData Read(const engine::DataReader& reader);

    const std::string& Id() const override { return _id; }
    float NormalWalkSpeed() const { return _normalWalkSpeed; }
    int NormalCarryCapacity() const { return _normalCarryCapacity; }

private:
    std::string _id;
    float _normalWalkSpeed = 0.0f;
    int _normalCarryCapacity = 0;
};

}  // namespace farmshop
