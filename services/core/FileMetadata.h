#pragma once
// What a persistent data file says about its last write: when, by which application version, and
// how many writes the record has seen (1 for the file's creation).
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/storage/DataReader.h"
#include "services/core/IsoDateTime.h"
#include "services/core/TypeTag.h"

namespace farmshop {

struct FileMetadata {
    static constexpr TypeTag Tag{"Velkor.Tessel.PersistentData.Runtime", "FileMetadata",
                                 "Velkor.Tessel.PersistentData.Runtime"};

    UtcTime LastSaveDate{};
    std::string LastSaveApplicationVersion;
    std::uint64_t SaveOperationNumber = 0;

    // The fields without the "$type" tag, which the data service adds.
    nlohmann::ordered_json ToJson() const;
    // Fields that are absent keep their defaults; fields of the wrong kind throw DataFileError.
    static FileMetadata FromJson(const engine::DataReader& object);

    bool operator==(const FileMetadata&) const = default;
};

}  // namespace farmshop
