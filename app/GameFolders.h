#pragma once
// The game's names for its folders, which the engine's resolver takes from the app: saves and
// settings under $XDG_DATA_HOME/farmshop or ~/.local/share/farmshop unless $FARMSHOP_DATA_DIR
// names a folder, designer data from the build's data/ unless $FARMSHOP_DATA_ROOT names one
// (the README's --data-dir and --data-root). FARMSHOP_DATA_ROOT, the build's folder, comes from
// the farmshop_folders build target, which every user of this header links.
#include "engine/storage/DataFolder.h"

namespace farmshop {

inline engine::DataFolderSettings GameFolders() {
    return {.application = "farmshop",
            .folderVariable = "FARMSHOP_DATA_DIR",
            .rootVariable = "FARMSHOP_DATA_ROOT",
            .builtInRoot = FARMSHOP_DATA_ROOT};
}

}  // namespace farmshop
