/*
 * Checks a web address and passes it to a launcher, by default one that spawns the desktop's
 * opener. The check comes first, so a refused address never reaches the launcher; a direct call to
 * the default launcher goes without that check.
 */
#include "engine/platform/WebBrowser.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <thread>

#include "engine/core/Log.h"
#include "engine/core/TextCase.h"

extern char** environ;

namespace engine {
namespace {

constexpr std::array<std::string_view, 2> kSchemes = {"http://", "https://"};
constexpr const char* kOpener = "xdg-open";

bool IsControlOrSpace(char c) {
    // Where char is signed, bytes from 0x80 up are negative and would count as below a space; the
    // cast lets UTF-8 bytes through.
    const auto byte = static_cast<unsigned char>(c);
    return byte <= ' ' || byte == 0x7f;
}

// For the log line: one line, whatever the address holds.
std::string Shown(std::string_view address) {
    std::string shown(address);
    std::replace_if(
        shown.begin(), shown.end(), [](char c) { return c != ' ' && IsControlOrSpace(c); }, '?');
    return Log::Clipped(shown);
}

}  // namespace

bool IsWebAddress(std::string_view address) {
    if (std::any_of(address.begin(), address.end(), IsControlOrSpace)) {
        return false;
    }
    return std::any_of(kSchemes.begin(), kSchemes.end(), [address](std::string_view scheme) {
        return address.size() > scheme.size() && StartsWithIgnoringCase(address, scheme);
    });
}

bool LaunchSystemBrowser(const std::string& address) {
    // The spawn call takes pointers to mutable characters, so both strings are copied into locals
    // that outlive the call.
    std::string opener = kOpener;
    std::string argument = address;
    std::array<char*, 3> argv = {opener.data(), argument.data(), nullptr};
    pid_t child = 0;
    const int failure = posix_spawnp(&child, kOpener, nullptr, nullptr, argv.data(), environ);
    // posix_spawnp returns the error number itself and need not set errno.
    if (failure != 0) {
        Log::Error("Can't open {} in the browser: {} could not start ({})", Shown(address), kOpener,
                   std::strerror(failure));
        return false;
    }
    // Without a wait the finished child would stay a zombie. Its exit status is dropped, so true
    // means only that the opener started.
    std::thread([child] { waitpid(child, nullptr, 0); }).detach();
    return true;
}

bool OpenWebAddress(std::string_view address, const WebLauncher& launcher) {
    if (!IsWebAddress(address)) {
        Log::Warning(
            "Refused to open '{}': only http and https addresses without spaces are opened",
            Shown(address));
        return false;
    }
    return launcher(std::string(address));
}

}  // namespace engine
