/*
 * Reads the two attribution SDK settings from a data file below the data root, turning a
 * DataFileError into two log lines and an empty optional.
 */
#include "services/analytics/AppsFlyerConfig.h"

#include "engine/core/Log.h"
#include "engine/storage/DataFile.h"

namespace farmshop {

std::optional<AppsFlyerConfig> AppsFlyerConfig::Load(const std::filesystem::path& dataRoot) {
    // Exceptions of other types pass through to the caller.
    try {
        const engine::DataFile file = engine::DataFile::Open(dataRoot, FileName);
        const engine::DataReader reader = file.Reader();
        return AppsFlyerConfig{reader.String("DevKey"), reader.String("ItunesAppleId")};
    } catch (const engine::DataFileError& error) {
        engine::Log::Warning("{}", error.what());
        engine::Log::Error("AppsFlyerConfig is not set!");
        return std::nullopt;
    }
}

}  // namespace farmshop
