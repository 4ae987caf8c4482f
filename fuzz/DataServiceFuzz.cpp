// Hands arbitrary bytes to the data service as the file of a record in the data folder. A file
// that is no record of the type may only end in a DataFileError, and leaves the file as it was;
// a record that loads must save and load again to the same fields.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "FuzzFolder.h"
#include "engine/storage/DataFileError.h"
#include "engine/storage/FileIo.h"
#include "services/core/DataService.h"

namespace {

using farmshop::DataService;

// A record with a field of each kind the game's records read.
struct FuzzRecord {
    static constexpr farmshop::TypeTag Tag{"Fuzz.Records", "FuzzRecord", "Fuzz.Records.Module"};

    std::int64_t Count = 0;
    float Ratio = 0.5f;
    bool Enabled = false;
    std::string Name = "start";

    nlohmann::ordered_json ToJson() const {
        return {{"Count", Count}, {"Ratio", Ratio}, {"Enabled", Enabled}, {"Name", Name}};
    }
    static FuzzRecord FromJson(const engine::DataReader& object) {
        FuzzRecord record;
        record.Count = object.Int64("Count", record.Count);
        record.Ratio = object.Float("Ratio", record.Ratio);
        record.Enabled = object.Bool("Enabled", record.Enabled);
        record.Name = object.String("Name", record.Name);
        return record;
    }
    bool operator==(const FuzzRecord&) const = default;
};

void Check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const farmshop::FuzzFolder folder;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::filesystem::path file = folder.Write("FuzzRecord.data", bytes);

    DataService service(folder.Path(), "1.0.0");
    FuzzRecord record;
    try {
        record = *service.Get<FuzzRecord>();
        service.GetFileMetadata<FuzzRecord>();
    } catch (const engine::DataFileError&) {
        Check(engine::ReadFileIfExists(file) == bytes);
        return 0;
    }
    service.Save<FuzzRecord>();
    DataService again(folder.Path(), "1.0.0");
    Check(*again.Get<FuzzRecord>() == record);
    return 0;
}
