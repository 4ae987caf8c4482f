#pragma once
#include <cstdint>

namespace farmshop {

// The independent areas of the screen popups open in: each shows one popup at a time (unless one
// is explicitly stacked on top), whatever the other sections show.
enum class ScreenSection : std::int32_t {
    FullScreen = 0,
    LevelUp = 1,
    MoveTutorial = 2,
    PopupOverlay = 3,
};

}  // namespace farmshop
