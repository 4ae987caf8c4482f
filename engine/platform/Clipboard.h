#pragma once
// The system clipboard, as a settings screen's hidden "copy my user id" uses it.
//
//   SetClipboardText(userId);
//   ClipboardText();            // what was copied last
//
// With SDL's video subsystem up (a window run) the text goes to the desktop's clipboard; without
// one (headless runs, tests) it is kept in the process, with a line in the log, and ClipboardText
// reads it back. Trap: the desktop's clipboard may be changed by other programs at any time.
#include <string>
#include <string_view>

namespace engine {

void SetClipboardText(std::string_view text);
std::string ClipboardText();

}  // namespace engine
