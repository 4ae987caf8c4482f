#pragma once
// Runs the world without a window: fixed steps of 1/fps game seconds, as fast as the machine
// allows, until the asked-for game time has passed. Identical options give identical runs: the
// engine's random numbers are seeded from the options and the real clock is the step count.
// The world comes booted (BootedGame), with the bot among its input sources when asked for.
// A termination signal ends the run after the frame it came in, with the same quit.

#include "app/LaunchOptions.h"
#include "app/RunReport.h"
#include "app/RunTimeline.h"
#include "engine/core/World.h"
#include "engine/platform/TerminationSignals.h"

namespace farmshop {

class HeadlessRunner {
public:
    HeadlessRunner(engine::World& world, const LaunchOptions& options,
                   const engine::TerminationSignals& signals);

    // Runs every frame, then delivers the quit notification; fills the report's run figures.
    // A timeline, when given, samples after each frame and takes the last frame's row.
    void Run(RunReport& report, RunTimeline* timeline = nullptr);

private:
    engine::World& _world;
    const LaunchOptions& _options;
    const engine::TerminationSignals& _signals;
};

}  // namespace farmshop
