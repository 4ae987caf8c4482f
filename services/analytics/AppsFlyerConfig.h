#pragma once
// The attribution SDK's designer-set configuration, data/apps_flyer.json:
//
//   { "DevKey": "...", "ItunesAppleId": "..." }
//
// Load gives none, with a line naming the file and "AppsFlyerConfig is not set!", when it is
// missing or damaged; the attribution SDK is then not started in that run.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace farmshop {

struct AppsFlyerConfig {
    static constexpr std::string_view FileName = "apps_flyer.json";

    std::string devKey;
    std::string itunesAppleId;

    static std::optional<AppsFlyerConfig> Load(const std::filesystem::path& dataRoot);
};

}  // namespace farmshop
