/*
 * Lists the quality levels' names and switches between them, telling subscribers only when the
 * level really changes.
 */
#include "engine/render/GraphicsQuality.h"

#include "engine/core/Log.h"

namespace engine {

std::vector<std::string> GraphicsQuality::Names() const {
    std::vector<std::string> names;
    names.reserve(Levels.size());
    for (const QualityLevel& level : Levels) {
        names.emplace_back(level.name);
    }
    return names;
}

bool GraphicsQuality::SetLevel(int level) {
    if (level < 0 || level >= static_cast<int>(Levels.size())) {
        Log::Warning("There is no graphics quality level {} (0 to {}); keeping {}", level,
                     Levels.size() - 1, Current().name);
        return false;
    }
    // Choosing the current level again succeeds without an event, so subscribers do no needless
    // work.
    if (level != _level) {
        _level = level;
        ChangedEvent.Raise(Current());
    }
    return true;
}

}  // namespace engine
