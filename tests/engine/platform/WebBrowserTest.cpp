/*
 * Checks which addresses OpenWebAddress accepts, what it logs on refusal or failure, and how an
 * accepted address reaches the system's opener. The first two tests pass a launch callback, so no
 * browser starts and the address handed over can be compared. The last two go through the real
 * launch and steer it by replacing PATH, once with a scripted xdg-open and once with a folder that
 * holds none.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/WebBrowser.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/TempFolder.h"

namespace engine {
namespace {

TEST(WebBrowser, OnlyHttpAndHttpsAddressesWithoutSpacesAreOpened) {
    struct Case {
        std::string address;
        bool opened;
    };
    // Upper and mixed case schemes pass, as do bytes above ASCII, while a bare scheme, a space or
    // a control character is refused. The row with the zero byte gives its length, 27, because
    // building a string from the literal alone would stop at that byte after 25 characters and
    // leave a valid address.
    const std::vector<Case> cases = {
        {"https://farmshop.example/privacy", true},
        {"http://farmshop.example", true},
        {"HTTPS://FARMSHOP.EXAMPLE/Privacy?x=1#top", true},
        {"hTtP://a", true},
        {"https://caf\xc3\xa9.example", true},
        {"", false},
        {"https://", false},
        {"https:/farmshop.example", false},
        {"https//farmshop.example", false},
        {"httpsx://farmshop.example", false},
        {" https://farmshop.example", false},
        {"-https://farmshop.example", false},
        {"https://farm shop.example", false},
        {"https://farmshop.example/\tx", false},
        {"https://farmshop.example/\nx", false},
        {std::string("https://farmshop.example/\0x", 27), false},
        {"https://farmshop.example/\x7f", false},
        {"ftp://farmshop.example", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"mailto:someone@farmshop.example", false},
        {"/usr/bin/xterm", false},
    };
    for (const Case& c : cases) {
        LogCapture log;
        std::vector<std::string> launched;
        // The callback reports success, so a false result can come only from the address being
        // refused.
        const bool opened = OpenWebAddress(c.address, [&](const std::string& address) {
            launched.push_back(address);
            return true;
        });
        EXPECT_EQ(opened, c.opened) << c.address;
        // An accepted address must arrive once and unchanged, with its case kept; a refused one
        // must not reach the callback.
        EXPECT_EQ(launched, c.opened ? std::vector{c.address} : std::vector<std::string>{})
            << c.address;
        EXPECT_EQ(log.Count(LogLevel::Warning), c.opened ? 0u : 1u) << c.address;
    }
}

TEST(WebBrowser, ARefusalNamesTheAddressClippedOnOneLine) {
    // 8 characters of scheme, 500 letters and 12 for the line break and its text make the 520 the
    // message reports. The break would start a second log line if it were copied as it is.
    const std::string address = "file:///" + std::string(500, 'a') + "\nforged line";
    LogCapture log;
    EXPECT_FALSE(OpenWebAddress(address, [](const std::string&) { return true; }));
    ASSERT_EQ(log.Lines().size(), 1u);
    const std::string& line = log.Lines().front().text;
    EXPECT_NE(line.find("file:///aaa"), std::string::npos) << line;
    EXPECT_NE(line.find("(520 characters)"), std::string::npos) << line;
    EXPECT_EQ(line.find('\n'), std::string::npos) << line;
    EXPECT_LT(line.size(), 200u) << line;
}

// A stand-in xdg-open on the PATH records what it was handed: the address arrives as one
// argument, as it was, with nothing in it run by a shell.
TEST(WebBrowser, TheSystemLaunchHandsTheAddressToXdgOpenWithoutAShell) {
    TempFolder folder;
    const std::filesystem::path opener = folder.Path() / "xdg-open";
    std::ofstream(opener)
        << "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > \"$(dirname \"$0\")/out\"\n";
    std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
    ScopedEnvironment path({{"PATH", folder.Path().string() + ":/usr/bin:/bin"}});
    // ${IFS} takes the place of a space, which would get the address refused. A shell that
    // evaluated either form would create a file named ran.
    const std::string address = "https://a.example/?q=$(touch${IFS}ran);`touch${IFS}ran`";

    ASSERT_TRUE(OpenWebAddress(address));
    const std::filesystem::path out = folder.Path() / "out";
    std::string written;
    // The opener runs as a separate process, so its output is polled for up to 500 times 10 ms,
    // about five seconds.
    for (int i = 0; i < 500 && written.empty(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::ifstream file(out);
        written.assign(std::istreambuf_iterator<char>(file), {});
    }
    EXPECT_EQ(written, "1|" + address);
    // A touch run by a shell would write to its working folder, so both this process's folder and
    // the script's are checked.
    EXPECT_FALSE(std::filesystem::exists("ran"));
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "ran"));
}

TEST(WebBrowser, AMissingXdgOpenIsAnErrorInTheLog) {
    TempFolder empty;
    // With one empty folder as the whole PATH, the launch fails even on a machine that has
    // xdg-open installed.
    ScopedEnvironment path({{"PATH", empty.Path().string()}});
    LogCapture log;
    EXPECT_FALSE(OpenWebAddress("https://a.example"));
    ASSERT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_NE(log.Lines().back().text.find("https://a.example in the browser: xdg-open could not"),
              std::string::npos)
        << log.Lines().back().text;
}

}  // namespace
}  // namespace engine
