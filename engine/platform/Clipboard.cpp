/*
 * Copied text is stored in a string of the process first and then offered to SDL, so a read can
 * fall back on it while there is no video or SDL reports no text.
 */
#include "engine/platform/Clipboard.h"

#include <SDL2/SDL.h>

#include "engine/core/Log.h"

namespace engine {
namespace {

std::string& KeptText() {
    static std::string kept;
    return kept;
}

bool HasVideo() {
    return SDL_WasInit(SDL_INIT_VIDEO) != 0;
}

}  // namespace

void SetClipboardText(std::string_view text) {
    KeptText() = text;
    if (!HasVideo()) {
        Log::Info("No display: the copied text stays in the game");
        return;
    }
    if (SDL_SetClipboardText(KeptText().c_str()) != 0) {
        Log::Warning("The text could not be copied to the clipboard: {}", SDL_GetError());
    }
}

std::string ClipboardText() {
    if (!HasVideo() || SDL_HasClipboardText() == SDL_FALSE) {
        return KeptText();
    }
    // SDL returns a buffer the caller must release with SDL_free, so it is copied into a string
    // before that.
    char* copied = SDL_GetClipboardText();
    std::string text = copied ? copied : "";
    SDL_free(copied);
    return text;
}

}  // namespace engine
