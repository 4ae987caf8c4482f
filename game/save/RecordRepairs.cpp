/*
 * Clamps restored values into range and gathers a note for each change, until one joined warning
 * is logged.
 */
#include "game/save/RecordRepairs.h"

#include <algorithm>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "engine/core/Log.h"

namespace farmshop {

int RecordRepairs::Clamped(std::string_view field, int value, int min, int max) {
    const int kept = std::clamp(value, min, max);
    // Zero for a range of 1..5 returns 1 and adds a note.
    if (kept != value) {
        Note(fmt::format("{} {} is outside {}..{}, so {}", field, value, min, max, kept));
    }
    return kept;
}

void RecordRepairs::Report() const {
    if (!_notes.empty()) {
        engine::Log::Warning("The saved {} needed repairs: {}", _record, fmt::join(_notes, "; "));
    }
}

}  // namespace farmshop
