// Feeds arbitrary bytes to the save reader, both as the binary stream and as save-string text.
// Damaged input may only end in a SaveError. Whatever reads back must write a canonical stream
// that reads back to the same stream, and survive the JSON form the farmshop-save tool uses.
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string_view>

#include "game/save/DataSerializer.h"
#include "game/save/SaveError.h"
#include "game/save/SaveJson.h"

namespace {

using farmshop::DataSerializer;
using farmshop::SaveMap;

void Check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

void CheckJsonRoundTrip(const SaveMap& map, const std::vector<std::uint8_t>& canonical) {
    nlohmann::ordered_json json;
    try {
        json = farmshop::SaveMapToJson(map);
    } catch (const farmshop::SaveFormatError&) {
        return;  // a NaN or infinite float has no JSON form
    }
    Check(DataSerializer::SerializeBytes(farmshop::SaveMapFromJson(json)) == canonical);
}

void ReadBytes(std::span<const std::uint8_t> bytes) {
    SaveMap map;
    try {
        map = DataSerializer::DeserializeBytes(bytes);
    } catch (const farmshop::SaveError&) {
        return;
    }
    std::vector<std::uint8_t> canonical = DataSerializer::SerializeBytes(map);
    Check(DataSerializer::SerializeBytes(DataSerializer::DeserializeBytes(canonical)) == canonical);
    CheckJsonRoundTrip(map, canonical);
}

void ReadText(std::string_view text) {
    try {
        DataSerializer::Deserialize(text);
    } catch (const farmshop::SaveError&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ReadBytes({data, size});
    ReadText({reinterpret_cast<const char*>(data), size});
    return 0;
}
