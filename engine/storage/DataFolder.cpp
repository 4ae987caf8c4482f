#include "engine/storage/DataFolder.h"

#include <cstdlib>
#include <stdexcept>
#include <system_error>

#include <fmt/format.h>

namespace engine {
namespace {

std::optional<std::filesystem::path> Variable(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') {
        return std::nullopt;
    }
    return std::filesystem::path(value);
}

std::filesystem::path FindDataFolder(const std::optional<std::filesystem::path>& override) {
    if (override) {
        return *override;
    }
    if (auto folder = Variable("FARMSHOP_DATA_DIR")) {
        return *folder;
    }
    if (auto xdg = Variable("XDG_DATA_HOME"); xdg && xdg->is_absolute()) {
        return *xdg / "farmshop";
    }
    if (auto home = Variable("HOME")) {
        return *home / ".local" / "share" / "farmshop";
    }
    throw std::runtime_error(
        "Cannot find a data folder: HOME is not set; pass --data-dir or set FARMSHOP_DATA_DIR");
}

}  // namespace

std::filesystem::path ResolveDataFolder(const std::optional<std::filesystem::path>& override) {
    std::filesystem::path folder = std::filesystem::absolute(FindDataFolder(override));
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error || !std::filesystem::is_directory(folder)) {
        throw std::runtime_error(fmt::format(
            "Cannot create the data folder '{}': {}; pass --data-dir or set FARMSHOP_DATA_DIR",
            folder.string(), error ? error.message() : "a file of that name is in the way"));
    }
    return folder;
}

std::filesystem::path ResolveDataRoot(const std::optional<std::filesystem::path>& override) {
    if (override) {
        return std::filesystem::absolute(*override);
    }
    if (auto root = Variable("FARMSHOP_DATA_ROOT")) {
        return std::filesystem::absolute(*root);
    }
    return std::filesystem::absolute(FARMSHOP_DATA_ROOT);
}

DataFolders ResolveDataFolders(const std::optional<std::filesystem::path>& dataDir,
                               const std::optional<std::filesystem::path>& dataRoot) {
    return {ResolveDataFolder(dataDir), ResolveDataRoot(dataRoot)};
}

}  // namespace engine
