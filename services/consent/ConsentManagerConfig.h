#pragma once
// The consent services' designer-set configuration, data/consent_manager.json:
//
//   { "CMPTimeoutSeconds": 15 }
//
// CMPTimeoutSeconds (1 to 3600, 15 when absent) bounds the consent platform's start-up. Load
// gives none, with a warning giving the reason and the error line "ConsentManagerConfig is not
// set!", when the file is missing or damaged; the services then keep the defaults.
#include <filesystem>
#include <optional>
#include <string_view>

namespace farmshop {

struct ConsentManagerConfig {
    static constexpr std::string_view ResourceName = "ConsentManagerConfig";
    static constexpr std::string_view FileName = "consent_manager.json";

    int cmpTimeoutSeconds = 15;

    static std::optional<ConsentManagerConfig> Load(const std::filesystem::path& dataRoot);
};

}  // namespace farmshop
