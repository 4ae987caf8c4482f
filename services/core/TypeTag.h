#pragma once
// The "$type" tag every object in a persistent data file starts with: "<namespace>.<name>,
// <module>", for example
//   Velkor.Tessel.PersistentData.Runtime.FileMetadata, Velkor.Tessel.PersistentData.Runtime
// The tag keeps the files readable by the other builds of the framework, which resolve types by
// it. A record type names its tag in a `static constexpr TypeTag Tag`; `Name` also names its file.
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/storage/DataReader.h"

namespace farmshop {

struct TypeTag {
    std::string_view Namespace;
    std::string_view Name;
    std::string_view Module;

    std::string Text() const;
};

// An object holding "$type" first and then the members of `fields` in their order.
nlohmann::ordered_json TaggedObject(const TypeTag& tag, const nlohmann::ordered_json& fields);

// Throws DataFileError unless `object` is an object whose "$type", when present, is `tag`.
void ExpectTypeTag(const engine::DataReader& object, const TypeTag& tag);

}  // namespace farmshop
