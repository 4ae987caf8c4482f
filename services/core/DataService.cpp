/*
 * Carries out the file side of the data service, the part that needs no record type. The header's
 * Load calls ReadFile and ReadMetadata and then builds the typed record, while each save ends in
 * WriteFile. The same tags are written around the data and checked on the way back.
 */
#include "services/core/DataService.h"

#include <fmt/format.h>

#include "engine/storage/FileIo.h"

namespace farmshop {

DataService::DataService(std::filesystem::path folder, std::string applicationVersion, Clock now)
    : _folder(std::move(folder)),
      _applicationVersion(std::move(applicationVersion)),
      _now(std::move(now)) {}

std::filesystem::path DataService::FileFor(const TypeTag& tag) const {
    // Only Name goes into the path, so it has to be unique among the record types kept in one
    // folder.
    return _folder / (std::string(tag.Name) + ".data");
}

std::optional<engine::DataFile> DataService::ReadFile(const TypeTag& tag) const {
    std::filesystem::path file = FileFor(tag);
    std::optional<std::string> bytes = engine::ReadFileIfExists(file);
    if (!bytes) {
        // Load takes this as the cue to create the default record; an empty file still goes to
        // Parse.
        return std::nullopt;
    }
    return engine::DataFile::Parse(*bytes, file.string());
}

FileMetadata DataService::ReadMetadata(const engine::DataReader& wrapper) {
    ExpectTypeTag(wrapper, FileDataWrapperTag);
    engine::DataReader metadata = wrapper.Object("FileMetadata");
    ExpectTypeTag(metadata, FileMetadata::Tag);
    return FileMetadata::FromJson(metadata);
}

void DataService::WriteFile(const TypeTag& tag, const FileMetadata& metadata,
                            const nlohmann::ordered_json& fields) const {
    nlohmann::ordered_json wrapper = {
        {"FileMetadata", TaggedObject(FileMetadata::Tag, metadata.ToJson())},
        {"Value", TaggedObject(tag, fields)}};
    // With the replace handler, a string holding invalid UTF-8 is written with U+FFFD in place of
    // the bad bytes, where the default handler would throw and stop the save.
    std::string bytes = TaggedObject(FileDataWrapperTag, wrapper)
                            .dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    try {
        engine::WriteFileAtomically(FileFor(tag), bytes);
    } catch (const engine::FileIoError& error) {
        throw engine::FileIoError(fmt::format("Tried to save {}B. {}", bytes.size(), error.what()));
    }
}

}  // namespace farmshop
