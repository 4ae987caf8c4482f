/*
 * Reads the consent settings from the data root, turning a DataFileError from opening or reading
 * into an empty result.
 */
#include "services/consent/ConsentManagerConfig.h"

#include "engine/core/Log.h"
#include "engine/storage/DataFile.h"

namespace farmshop {

std::optional<ConsentManagerConfig> ConsentManagerConfig::Load(
    const std::filesystem::path& dataRoot) {
    try {
        const engine::DataFile file = engine::DataFile::Open(dataRoot, FileName);
        const engine::DataReader reader = file.Reader();
        ConsentManagerConfig config;
        // Without the key the struct's default of 15 stays, so a file holding only {} still gives
        // a configuration.
        if (reader.Has("CMPTimeoutSeconds")) {
            config.cmpTimeoutSeconds = reader.IntIn("CMPTimeoutSeconds", 1, 3600);
        }
        return config;
    } catch (const engine::DataFileError& error) {
        engine::Log::Warning("{}", error.what());
        engine::Log::Error("{} is not set!", ResourceName);
        return std::nullopt;
    }
}

}  // namespace farmshop
