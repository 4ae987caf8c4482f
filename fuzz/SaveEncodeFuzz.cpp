// Feeds arbitrary text to the path `farmshop-save encode` takes from outside JSON to a save
// string. Text that is no JSON or no save record may only end in a DataFileError or a SaveError;
// whatever encodes must decode back to the same record.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/storage/DataFile.h"
#include "game/save/DataSerializer.h"
#include "game/save/SaveError.h"
#include "game/save/SaveJson.h"

namespace {

using farmshop::DataSerializer;

void Check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string saveString;
    try {
        const engine::DataFile json = engine::DataFile::Parse(text, "record.json");
        saveString = DataSerializer::Serialize(farmshop::SaveMapFromJson(json.Json()));
    } catch (const engine::DataFileError&) {
        return 0;
    } catch (const farmshop::SaveError&) {
        return 0;
    }
    Check(DataSerializer::Serialize(DataSerializer::Deserialize(saveString)) == saveString);
    return 0;
}
