#pragma once
// Where the game keeps its files: the writable per-user data folder (preference store, data files)
// and the read-only designer data root (balance tables, items, maps).
//
//   DataFolders folders = ResolveDataFolders(options.dataDir, options.dataRoot);
//   auto store = PreferenceStore::Open(folders.persistent / PreferenceStore::FileName);
//
// The data folder is, first found: the --data-dir override, $FARMSHOP_DATA_DIR,
// $XDG_DATA_HOME/farmshop, ~/.local/share/farmshop; it is created when resolved. The data root is
// the --data-root override, $FARMSHOP_DATA_ROOT, else the folder this build was configured with;
// it is never created or written. Empty variables count as unset, and a relative $XDG_DATA_HOME
// is ignored as the XDG rules ask. Both paths come back absolute, so a later change of the working
// directory does not move them. Resolving throws std::runtime_error when no folder can be found
// or created; the message says which setting to fix.
#include <filesystem>
#include <optional>

namespace engine {

struct DataFolders {
    std::filesystem::path persistent;
    std::filesystem::path dataRoot;
};

std::filesystem::path ResolveDataFolder(const std::optional<std::filesystem::path>& override);
std::filesystem::path ResolveDataRoot(const std::optional<std::filesystem::path>& override);
DataFolders ResolveDataFolders(const std::optional<std::filesystem::path>& dataDir,
                               const std::optional<std::filesystem::path>& dataRoot);

}  // namespace engine
