#pragma once
// The layout the consent screens share (the terms of service, the consent platform's form): a
// titled panel on a canvas of its own over the loading screen, a few lines of text, a link and a
// green Accept button, with no close button, since only accepting ends them.
//
//   engine::Button& accept = AddConsentScreen(root, {.title = "Terms of service",
//                                                    .lines = kText, .link = link, ...});
#include <span>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/ui/Hyperlink.h"

namespace farmshop {

struct ConsentScreenText {
    std::string title;
    std::span<const char* const> lines;
    std::string linkName;     // the link's object
    std::string linkCaption;  // what the link reads
    Hyperlink::Settings link;
};

// Builds the screen on `root`; its Accept button.
engine::Button& AddConsentScreen(engine::GameObject& root, const ConsentScreenText& text);

}  // namespace farmshop
