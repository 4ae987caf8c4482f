/*
 * Keeps a ring of recent frame timings and draws it as an ImGui window. Enabling the component
 * empties the ring and registers Draw with the debug panels; disabling removes the panel by the id
 * it got. Draw first adds the current frame and then reads the averages, so the ring is not empty
 * when they are shown.
 */
#include "debug/PerformanceOverlay.h"

#include <algorithm>
#include <cfloat>
#include <numeric>

#include <imgui.h>

#include "engine/core/World.h"

namespace farmshop {
namespace {

constexpr float kMargin = 8.0f;  // from the screen's edges, in points
const ImVec2 kGraphSize{220.0f, 48.0f};
constexpr ImGuiWindowFlags kOverlayFlags =
    ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_AlwaysAutoResize |
    ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoFocusOnAppearing |
    ImGuiWindowFlags_NoNav | ImGuiWindowFlags_NoInputs;

// The ring fills from index 0, so the first count values are the ones written, before it is full
// and after.
double Sum(const std::array<float, FrameHistory::kFrames>& values, std::size_t count) {
    return std::accumulate(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(count),
                           0.0);
}

}  // namespace

void FrameHistory::Add(const engine::FrameFigures& frame) {
    _frameMilliseconds[_next] = static_cast<float>(frame.frameMilliseconds);
    // A tick of 12 ms with 8 ms of rendering counts as 4 ms; a render time above the tick's counts
    // as 0.
    _simulationMilliseconds[_next] =
        static_cast<float>(std::max(0.0, frame.tickMilliseconds - frame.renderMilliseconds));
    // Index 119 is followed by 0, while _count stays at 120.
    _next = (_next + 1) % kFrames;
    _count = std::min(_count + 1, kFrames);
}

double FrameHistory::MeanFrameMilliseconds() const {
    return _count == 0 ? 0.0 : Sum(_frameMilliseconds, _count) / static_cast<double>(_count);
}

double FrameHistory::SimulationShare() const {
    const double frames = Sum(_frameMilliseconds, _count);
    // Divides the sums, so long frames weigh more: 5 of 10 ms and 5 of 30 ms give 10 / 40 = 0.25.
    return frames <= 0.0 ? 0.0 : std::min(1.0, Sum(_simulationMilliseconds, _count) / frames);
}

void PerformanceOverlay::OnEnable() {
    _history = {};
    _panel = GetWorld().Module<engine::DebugPanels>().Add(
        [this](const engine::FrameFigures& frame) { Draw(frame); });
}

void PerformanceOverlay::OnDisable() {
    GetWorld().Module<engine::DebugPanels>().Remove(_panel);
}

void PerformanceOverlay::Draw(const engine::FrameFigures& frame) {
    _history.Add(frame);
    const ImVec2 display = ImGui::GetIO().DisplaySize;
    // The pivot {0, 1} places the window's bottom-left corner at the margin, so it grows upwards
    // as its content does.
    ImGui::SetNextWindowPos({kMargin, display.y - kMargin}, ImGuiCond_Always, {0.0f, 1.0f});
    ImGui::SetNextWindowBgAlpha(0.65f);
    if (ImGui::Begin("Performance", nullptr, kOverlayFlags)) {
        const double mean = _history.MeanFrameMilliseconds();
        ImGui::Text("Frame %.2f ms (%.0f fps), mean of %zu frames", mean,
                    mean > 0.0 ? 1000.0 / mean : 0.0, _history.Count());
        // The offset starts the graph at the oldest entry, so it runs in time order across the
        // wrap; FLT_MAX leaves the upper scale to ImGui.
        ImGui::PlotLines("##frames", _history.FrameMilliseconds().data(),
                         static_cast<int>(_history.Count()), static_cast<int>(_history.Oldest()),
                         nullptr, 0.0f, FLT_MAX, kGraphSize);
        ImGui::Text("Simulation %.0f%% of the frame", 100.0 * _history.SimulationShare());
        ImGui::Text("Draw calls %zu", frame.drawCalls);
        ImGui::Text("Triangles %zu", frame.triangles);
    }
    // ImGui needs End after Begin even when Begin returned false.
    ImGui::End();
}

}  // namespace farmshop
