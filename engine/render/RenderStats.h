#pragma once
// RenderStats: what the last rendered frame cost, for a stats overlay or a benchmark.
//
// Draw calls and triangles count what the frame's batches ask for, so Renderer::CollectFrame
// without a device reports what a window would draw. Frame time is the wall time from the
// previous frame's render to this one's: it includes the game's update and waiting for vsync.
#include <cstddef>

namespace engine {

struct RenderStats {
    std::size_t drawCalls = 0;
    std::size_t triangles = 0;
    std::size_t instances = 0;
    double frameMilliseconds = 0.0;
    double renderMilliseconds = 0.0;  // collecting the scene and submitting it
};

}  // namespace engine
