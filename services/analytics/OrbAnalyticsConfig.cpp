/*
 * Reads both ORB settings inside one try block, so a DataFileError from opening the file or
 * reading a key becomes a logged line and an empty result, which callers test instead of catching.
 */
#include "services/analytics/OrbAnalyticsConfig.h"

#include "engine/core/Log.h"
#include "engine/storage/DataFile.h"

namespace farmshop {

std::optional<OrbAnalyticsConfig> OrbAnalyticsConfig::Load(const std::filesystem::path& dataRoot) {
    try {
        const engine::DataFile file = engine::DataFile::Open(dataRoot, FileName);
        const engine::DataReader reader = file.Reader();
        return OrbAnalyticsConfig{reader.String("ProjectId"), reader.String("Sku")};
    } catch (const engine::DataFileError& error) {
        engine::Log::Error("{}", error.what());
        return std::nullopt;
    }
}

}  // namespace farmshop
