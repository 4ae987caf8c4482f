#pragma once
// GraphicsQuality: the named levels of what the window spends on a frame, and the one in use.
//
//   GraphicsQuality& quality = world.Module<Renderer>().Quality();
//   quality.Names();            // {"Low", "Medium", "High"}, in level order
//   quality.SetLevel(0);        // no blob shadows, the 3D scene at 60% size, no anti-aliasing
//   quality.ChangedEvent.Subscribe([&](const QualityLevel& level) { device.UseQuality(level); });
//
// The Renderer leaves the blob shadows out itself; the resolution and the multisampling are the
// device's, so whoever attaches the device applies the current level and each change (the window
// runner does). A world starts at Medium. Headless runs draw nothing, so the level changes nothing
// there. Traps: SetLevel refuses a level outside 0..2 with a warning and keeps the current one.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"

namespace engine {

struct QualityLevel {
    std::string_view name;
    bool blobShadows = true;
    float resolutionScale = 1.0f;  // of the window's size, for the 3D scene; the UI stays sharp
    int samples = 0;               // multisampling; 0 is none, and the device may give fewer
};

class GraphicsQuality {
public:
    static constexpr std::array<QualityLevel, 3> Levels = {{
        {"Low", false, 0.6f, 0},
        {"Medium", true, 1.0f, 0},
        {"High", true, 1.0f, 4},
    }};
    // Medium draws straight into the window, the cheapest way to the full picture: High's
    // multisampled copy costs a software renderer about 40% more a frame.
    static constexpr int DefaultLevel = 1;

    std::vector<std::string> Names() const;
    int Level() const { return _level; }
    const QualityLevel& Current() const { return Levels[static_cast<std::size_t>(_level)]; }
    // False, with a warning, for a level that does not exist. Raises ChangedEvent on a change.
    bool SetLevel(int level);

    Event<const QualityLevel&> ChangedEvent;

private:
    int _level = DefaultLevel;
};

}  // namespace engine
