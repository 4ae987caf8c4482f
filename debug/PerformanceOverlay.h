#pragma once
// The performance overlay: a small Dear ImGui window in the screen's bottom-left corner with the
// frame time (the mean of the last 120 frames and their graph), the simulation's share of those
// frames, and the last frame's draw calls and triangles. It is drawn while its object is active,
// by the window front end (engine::DebugPanels), so a headless run shows nothing.
//
//   object.AddComponent<PerformanceOverlay>();   // shown; SetActive(false) on its object hides it
#include <array>
#include <cstddef>

#include "engine/core/Component.h"
#include "engine/debugui/DebugPanels.h"

namespace farmshop {

// The last frames' figures, oldest overwritten first.
class FrameHistory {
public:
    static constexpr std::size_t kFrames = 120;

    void Add(const engine::FrameFigures& frame);
    std::size_t Count() const { return _count; }
    double MeanFrameMilliseconds() const;
    // The update's part of the frames' wall time (the Tick without its drawing), 0..1.
    double SimulationShare() const;
    // Frame times in a ring: the oldest is at Oldest() once the ring is full.
    const std::array<float, kFrames>& FrameMilliseconds() const { return _frameMilliseconds; }
    std::size_t Oldest() const { return _count < kFrames ? 0 : _next; }

private:
    std::array<float, kFrames> _frameMilliseconds{};
    std::array<float, kFrames> _simulationMilliseconds{};
    std::size_t _next = 0;
    std::size_t _count = 0;
};

class PerformanceOverlay : public engine::Component {
protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Draw(const engine::FrameFigures& frame);

    FrameHistory _history;
    engine::DebugPanels::PanelId _panel = 0;
};

}  // namespace farmshop
