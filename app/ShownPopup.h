#pragma once
// `--popup NAME`: opens one of the game's popups as soon as the session has started, so a
// screenshot (or a person at the window) sees it without playing up to it. Each popup is opened
// the way the game opens it, on the requester and the payload the game would give it (the first
// shop for a shop's popups). A name with a dot shows a state of its popup: "IAPShopPopup.Chests"
// opens the gem shop scrolled to its chests.
//
//   if (options.popup) ShowPopupAtStart(*options.popup);      // after the scene is loaded
#include <string>
#include <string_view>
#include <vector>

namespace farmshop {

// The names --popup accepts, in the order --help lists them.
std::vector<std::string> ShowablePopups();
// Opens the popup once the loaded scene's session has initialised; `name` is one of
// ShowablePopups().
void ShowPopupAtStart(std::string_view name);

}  // namespace farmshop
