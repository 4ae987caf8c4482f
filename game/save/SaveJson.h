#pragma once
// A save record as JSON and back, for the farmshop-save tool and for tests that state records
// readably. Maps become objects in their stored order, lists arrays, texts strings; integers
// become JSON integers and floats JSON numbers that always carry a fraction or exponent (1.0, not
// 1), printed as the shortest text that reads back as the same float.
//
//   nlohmann::ordered_json json = SaveMapToJson(DataSerializer::Deserialize(text));
//   std::string again = DataSerializer::Serialize(SaveMapFromJson(json));
//
// Back from JSON, integers become Int32 and every other number a Single. Both ways throw
// SaveFormatError for what the other side cannot hold: a NaN or infinite float, an integer
// outside the 32-bit range, a finite number too large for a float, a top level that is no object.
#include <nlohmann/json.hpp>

#include "game/save/SaveValue.h"

namespace farmshop {

nlohmann::ordered_json SaveMapToJson(const SaveMap& map);
SaveMap SaveMapFromJson(const nlohmann::ordered_json& json);

}  // namespace farmshop
