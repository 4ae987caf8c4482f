/*
 * Ticks the world by a fixed step as fast as the machine allows, so game time depends on the
 * options and only the measured times on the clock.
 */
#include "app/HeadlessRunner.h"

#include <chrono>
#include <cmath>
#include <cstdint>

namespace farmshop {

HeadlessRunner::HeadlessRunner(engine::World& world, const LaunchOptions& options,
                               const engine::TerminationSignals& signals)
    : _world(world), _options(options), _signals(signals) {}

void HeadlessRunner::Run(RunReport& report, RunTimeline* timeline) {
    using Clock = std::chrono::steady_clock;
    const auto wallStart = Clock::now();
    const float step = 1.0f / static_cast<float>(_options.fps);
    // For example, 2.5 seconds at 60 fps make 150 frames of 1/60 s.
    const auto frames = static_cast<std::int64_t>(std::llround(_options.seconds * _options.fps));
    for (std::int64_t frame = 0;
         frame < frames && _signals.Received() == 0 && !_world.QuitRequested(); ++frame) {
        const auto frameStart = Clock::now();
        _world.Tick(step);
        const std::chrono::duration<double, std::milli> spent = Clock::now() - frameStart;
        report.frameTimes.Add(spent.count());
        if (timeline) {
            timeline->Tick();
        }
    }
    if (timeline) {
        timeline->Finish();
    }
    // Reached however the loop ended, and counted in the wall time but in no frame's time.
    _world.NotifyQuit();

    const std::chrono::duration<double> wall = Clock::now() - wallStart;
    report.seed = _options.seed;
    // Taken from the world rather than the plan, so a run cut short reports what it really played.
    report.frames = _world.GetTime().FrameCount();
    report.gameSeconds = _world.GetTime().GameTime();
    report.wallSeconds = wall.count();
}

}  // namespace farmshop
