/*
 * Scans markup once, dropping valid tags and copying the rest, while a stack of open colours
 * supplies the colour of each run. Every change to that stack goes through EndRun first, which
 * reads the colour on top.
 */
#include "engine/ui/UiRichText.h"

#include <optional>

#include "engine/ui/HexColour.h"
#include "engine/ui/Utf8.h"

namespace engine {
namespace {

constexpr std::string_view kOpen = "<color=#";
constexpr std::string_view kClose = "</color>";

}  // namespace

void UiRichText::Parse(std::string_view markup) {
    _text.clear();
    _runs.clear();
    _open.clear();
    _codePoints = 0;
    _runBegin = 0;
    for (std::size_t i = 0; i < markup.size();) {
        if (const std::size_t tag = ReadTag(markup, i); tag > 0) {
            i += tag;
            continue;
        }
        // The text is copied by bytes but runs count code points, so a two-byte character advances
        // i by 2 and _codePoints by 1.
        const std::size_t length = DecodeUtf8(markup, i).length;
        _text.append(markup.substr(i, length));
        ++_codePoints;
        i += length;
    }
    EndRun();
}

std::size_t UiRichText::ReadTag(std::string_view markup, std::size_t at) {
    const std::string_view rest = markup.substr(at);
    if (rest.starts_with(kClose) && !_open.empty()) {
        EndRun();
        _open.pop_back();
        return kClose.size();
    }
    if (!rest.starts_with(kOpen)) {
        return 0;
    }
    const std::size_t end = rest.find('>', kOpen.size());
    if (end == std::string_view::npos) {
        return 0;
    }
    const std::optional<glm::vec4> color =
        ParseHexColour(rest.substr(kOpen.size(), end - kOpen.size()));
    if (!color) {
        return 0;
    }
    EndRun();
    _open.push_back(*color);
    // The '>' belongs to the tag: in "<color=#0079FF>" it sits at 14, so 15 bytes are skipped.
    return end + 1;
}

// Closes the run of the colour showing so far, before the open colours change.
void UiRichText::EndRun() {
    if (!_open.empty() && _codePoints > _runBegin) {
        _runs.push_back({_runBegin, _codePoints, _open.back()});
    }
    // Moves on even when no run was stored, so uncoloured text stays out of the next run.
    _runBegin = _codePoints;
}

}  // namespace engine
