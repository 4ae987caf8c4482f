/*
 * Converts the save metadata to ordered JSON fields and back, with the date as ISO 8601 text.
 */
#include "services/core/FileMetadata.h"

namespace farmshop {

nlohmann::ordered_json FileMetadata::ToJson() const {
    return {{"LastSaveDate", FormatIsoDateTime(LastSaveDate)},
            {"LastSaveApplicationVersion", LastSaveApplicationVersion},
            {"SaveOperationNumber", SaveOperationNumber}};
}

FileMetadata FileMetadata::FromJson(const engine::DataReader& object) {
    FileMetadata metadata;
    // A missing date keeps the default, but a date that is present and does not parse is an error.
    if (std::optional<engine::DataReader> date = object.Find("LastSaveDate")) {
        std::optional<UtcTime> time = ParseIsoDateTime(date->AsString());
        if (!time) {
            // Fail must not return, because the statement after this block dereferences time.
            date->Fail("expected an ISO 8601 date-time such as \"2024-05-01T10:20:30.5Z\"");
        }
        metadata.LastSaveDate = *time;
    }
    metadata.LastSaveApplicationVersion = object.String("LastSaveApplicationVersion", "");
    metadata.SaveOperationNumber = object.UInt64("SaveOperationNumber", 0);
    return metadata;
}

}  // namespace farmshop
