/*
 * Picks the writable data folder and the designer data root from a fixed order of sources:
 * explicit override, environment variable, then defaults. The first source that has a value wins,
 * and a later failure with it does not fall back to the next one. Only the data folder is created
 * and checked on disk; the data root is just made absolute.
 */
#include "engine/storage/DataFolder.h"

#include <cstdlib>
#include <stdexcept>
#include <system_error>

#include <fmt/format.h>

namespace engine {
namespace {

std::optional<std::filesystem::path> Variable(const std::string& name) {
    const char* value = std::getenv(name.c_str());
    if (value == nullptr || *value == '\0') {
        return std::nullopt;
    }
    return std::filesystem::path(value);
}

std::filesystem::path FindDataFolder(const DataFolderSettings& settings,
                                     const std::optional<std::filesystem::path>& override) {
    if (override) {
        return *override;
    }
    if (auto folder = Variable(settings.folderVariable)) {
        return *folder;
    }
    // A relative value falls through to HOME instead of failing.
    if (auto xdg = Variable("XDG_DATA_HOME"); xdg && xdg->is_absolute()) {
        return *xdg / settings.application;
    }
    if (auto home = Variable("HOME")) {
        return *home / ".local" / "share" / settings.application;
    }
    throw std::runtime_error(
        fmt::format("Cannot find a data folder: HOME is not set; pass --data-dir or set {}",
                    settings.folderVariable));
}

}  // namespace

std::filesystem::path ResolveDataFolder(const DataFolderSettings& settings,
                                        const std::optional<std::filesystem::path>& override) {
    // Made absolute before anything is created, so a relative override such as "saves" under /work
    // is created, reported and returned as /work/saves.
    std::filesystem::path folder = std::filesystem::absolute(FindDataFolder(settings, override));
    std::error_code error;
    // A folder that already exists is not an error here. The error_code overload lets failures be
    // reported below with the setting that can fix them.
    std::filesystem::create_directories(folder, error);
    if (error || !std::filesystem::is_directory(folder)) {
        throw std::runtime_error(fmt::format(
            "Cannot create the data folder '{}': {}; pass --data-dir or set {}", folder.string(),
            error ? error.message() : "a file of that name is in the way",
            settings.folderVariable));
    }
    return folder;
}

// Existence is not checked, so a wrong root shows up only when something is read from it.
std::filesystem::path ResolveDataRoot(const DataFolderSettings& settings,
                                      const std::optional<std::filesystem::path>& override) {
    if (override) {
        return std::filesystem::absolute(*override);
    }
    if (auto root = Variable(settings.rootVariable)) {
        return std::filesystem::absolute(*root);
    }
    return std::filesystem::absolute(settings.builtInRoot);
}

DataFolders ResolveDataFolders(const DataFolderSettings& settings,
                               const std::optional<std::filesystem::path>& dataDir,
                               const std::optional<std::filesystem::path>& dataRoot) {
    // Braced initializers run left to right: if the data folder fails, the exception leaves before
    // the data root is resolved.
    return {ResolveDataFolder(settings, dataDir), ResolveDataRoot(settings, dataRoot)};
}

}  // namespace engine
