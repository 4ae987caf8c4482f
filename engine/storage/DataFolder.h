#pragma once
// Where an application keeps its files: the writable per-user data folder (preference store, data
// files) and the read-only designer data root (balance tables, items, maps). The engine names no
// product: the application hands in its folder name and the variables that move the folders.
//
//   const DataFolderSettings settings{.application = "mygame",
//                                     .folderVariable = "MYGAME_DATA_DIR",
//                                     .rootVariable = "MYGAME_DATA_ROOT",
//                                     .builtInRoot = "/usr/share/mygame"};
//   DataFolders folders = ResolveDataFolders(settings, options.dataDir, options.dataRoot);
//   auto store = PreferenceStore::Open(folders.persistent / PreferenceStore::FileName);
//
// The data folder is, first found: the override (--data-dir), $folderVariable,
// $XDG_DATA_HOME/application, ~/.local/share/application; it is created when resolved. The data
// root is the override (--data-root), $rootVariable, else builtInRoot; it is never created or
// written. Empty variables count as unset, and a relative $XDG_DATA_HOME is ignored as the XDG
// rules ask. Both paths come back absolute, so a later change of the working directory does not
// move them. Resolving throws std::runtime_error when no folder can be found or created; the
// message says which setting to fix.
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

struct DataFolderSettings {
    std::string application;            // the folder's name under the user's data home
    std::string folderVariable;         // names the data folder when no override does
    std::string rootVariable;           // names the data root when no override does
    std::filesystem::path builtInRoot;  // the data root when neither names one
};

struct DataFolders {
    std::filesystem::path persistent;
    std::filesystem::path dataRoot;
};

std::filesystem::path ResolveDataFolder(const DataFolderSettings& settings,
                                        const std::optional<std::filesystem::path>& override);
std::filesystem::path ResolveDataRoot(const DataFolderSettings& settings,
                                      const std::optional<std::filesystem::path>& override);
DataFolders ResolveDataFolders(const DataFolderSettings& settings,
                               const std::optional<std::filesystem::path>& dataDir,
                               const std::optional<std::filesystem::path>& dataRoot);

}  // namespace engine
