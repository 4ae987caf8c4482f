#pragma once
// The ORB analytics back end's designer-set configuration, data/orb_analytics.json:
//
//   { "ProjectId": "farmshop", "Sku": "farmshop" }
//
// Load gives none, with an error line naming the file, when it is missing or damaged; the
// service then stays uninitialised and the hub keeps its events.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace farmshop {

struct OrbAnalyticsConfig {
    static constexpr std::string_view FileName = "orb_analytics.json";

    std::string projectId;
    std::string sku;

    static std::optional<OrbAnalyticsConfig> Load(const std::filesystem::path& dataRoot);
};

}  // namespace farmshop
