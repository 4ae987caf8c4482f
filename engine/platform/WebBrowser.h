#pragma once
// Opening a web address in the system browser, as a settings screen's privacy-policy link does.
//
//   OpenWebAddress("https://farmshop.example/privacy");         // xdg-open shows it
//   OpenWebAddress(address, [&](const std::string& a) { opened = a; return true; });  // tests
//
// Only http and https addresses are opened: the scheme in any case, "://", then at least one
// character, and no spaces or control characters anywhere. Anything else could make the opener
// run a file or a program, so it is refused with a warning naming the address (clipped, control
// characters shown as '?') and the launcher is not called. LaunchSystemBrowser starts xdg-open
// without a shell, the address as its one argument, and does not wait for the browser; a launch
// that cannot start is an error in the log.
//
// Traps: the launcher runs on the caller's thread and must return quickly. The system launch
// reaps xdg-open on a thread of its own, so the game never keeps a finished child around.
#include <functional>
#include <string>
#include <string_view>

namespace engine {

// Starts showing the address; false when it could not start (and says why in the log).
using WebLauncher = std::function<bool(const std::string& address)>;

bool IsWebAddress(std::string_view address);
bool LaunchSystemBrowser(const std::string& address);
// True when the address was handed to the launcher and the launcher started.
bool OpenWebAddress(std::string_view address, const WebLauncher& launcher = LaunchSystemBrowser);

}  // namespace engine
