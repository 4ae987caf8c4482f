/*
 * Turns a parsed command line into one run of the game and an exit status. The headless and the
 * windowed path share a shape: a log counter starts, the game boots in an inner block, its figures
 * are copied into a RunReport, and the block destroys the game before the report is written. Where
 * no window can be opened, the windowed path plays a demo of fixed steps instead. One termination
 * signals object is made before either path and handed down by reference, so the loops and the
 * closing log line read the same signal.
 */
#include "app/Application.h"

#include <chrono>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <optional>
#include <string>

#include <fmt/format.h>

#include "app/BootedGame.h"
#include "app/HeadlessRunner.h"
#include "app/LaunchOptions.h"
#include "app/RunReport.h"
#include "app/RunTimeline.h"
#include "app/SessionReport.h"
#include "app/SessionTally.h"
#include "app/WindowedRunner.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/FrontEnd.h"
#include "engine/platform/TerminationSignals.h"
#include "engine/platform/WindowOptions.h"
#include "engine/render/Renderer.h"

namespace farmshop {
namespace {

// Called after the quit, so the line follows the quit save's own.
void ReportSignal(const engine::TerminationSignals& signals) {
    // Zero means that no signal came, so an ordinary quit adds no line.
    if (signals.Received() != 0) {
        engine::Log::Warning("Quit on {}, with the save any quit makes",
                             engine::TerminationSignals::Name(signals.Received()));
    }
}

// Writes the report when one is asked for; false when it can't be. Called once the game is
// gone, so the log counts cover its teardown too, but never an earlier run in the same process.
bool WriteAskedReport(RunReport& report, const engine::LogCounter& logCounter,
                      const LaunchOptions& options) {
    // The counts are read before the file is written, so whatever the write itself logs is not in
    // them.
    const engine::LogCounts counts = logCounter.Counts();
    report.warnings = counts.warnings;
    report.errors = counts.errors;
    // A run that asked for no report counts as a success here, and WriteReport is not called.
    return !options.report || WriteReport(report, *options.report);
}

int RunHeadless(const LaunchOptions& options, const engine::TerminationSignals& signals) {
    // Declared outside the block below, so it is still counting while the game is torn down.
    const engine::LogCounter logCounter;
    RunReport report;
    bool declined = false;
    bool timelineWritten = true;
    {
        BootedGame game(options);
        std::optional<RunTimeline> timeline;
        // Declared after the game, so it is destroyed first, while the world and the tally it was
        // given still exist.
        if (options.timeline) {
            timeline.emplace(game.GetWorld(), game.Tally(), options.timelineSeconds);
        }
        HeadlessRunner(game.GetWorld(), options, signals)
            .Run(report, timeline ? &*timeline : nullptr);
        // Written after the run but inside the block, before the game goes.
        if (timeline) {
            timelineWritten = timeline->Write(*options.timeline);
        }
        ReportSignal(signals);
        report.loadingSeconds = game.LoadingSeconds();
        report.consent = game.Consent();
        report.game = CollectSessionReport(game.GetWorld(), game.Tally());
        declined = game.TermsDeclined();
        // This has to follow the assignment to report.game above, which replaces the whole object
        // and would drop the key.
        report.game["analytics_events"] = game.AnalyticsEventsRecorded();
    }
    std::printf("Simulated %.1f game seconds in %lld frames (%.2f s wall)\n", report.gameSeconds,
                static_cast<long long>(report.frames), report.wallSeconds);
    // The report is written first in this condition, so a failed timeline or declined terms still
    // leave a report behind. Any one of the three failing makes the status 1.
    return WriteAskedReport(report, logCounter, options) && timelineWritten && !declined ? 0 : 1;
}

engine::WindowOptions WindowOptionsFor(const LaunchOptions& options) {
    engine::WindowOptions window;
    window.title = "Farm Shop";
    window.width = options.windowWidth;
    window.height = options.windowHeight;
    return window;
}

engine::FrontEndOptions FrontEndOptionsFor(const LaunchOptions& options,
                                           const engine::TerminationSignals& signals) {
    engine::FrontEndOptions run;
    // The options keep a pointer, so the signals object has to outlive the run; RunApplication
    // holds it until the process status is known.
    run.signals = &signals;
    run.showStats = options.stats;
    run.simulatePhoneCutouts = options.simulateNotch;
    run.maxFrames = options.frames;
    // A counted run is a picture or a check: it steps as a headless one does, so it shows the
    // same frames on every machine.
    if (options.frames > 0) {
        // At 60 fps each step is 1/60, about 0.0167 game seconds, however long the frame really
        // took. Without a frame count the field keeps its default.
        run.fixedStep = 1.0f / static_cast<float>(options.fps);
    }
    if (options.screenshot) {
        // The picture is tied to the frame limit: a run of 300 frames asks for it at frame 300.
        run.screenshotPath = options.screenshot->string();
        run.screenshotFrame = options.frames;
    }
    return run;
}

void PrintWindowStats(engine::World& world, const RunReport& report) {
    const engine::RenderStats& stats = world.Module<engine::Renderer>().Stats();
    const std::int64_t frames = report.frames;
    // Twelve wall seconds over 600 frames give 20 ms. The wall time starts before the window
    // opens, so that set-up is part of the mean; a run without frames gives 0 instead of a
    // division by zero.
    const double meanMilliseconds = frames > 0 ? report.wallSeconds * 1000.0 / frames : 0.0;
    std::printf(
        "%lld frames, %.2f ms per frame on average (last %.2f ms, render %.2f ms); last frame: "
        "%zu draw calls, %zu triangles\n",
        static_cast<long long>(frames), meanMilliseconds, stats.frameMilliseconds,
        stats.renderMilliseconds, stats.drawCalls, stats.triangles);
}

// Where no window can be shown the game still shows what it does: the bot plays a few minutes
// of fixed steps, with a progress line that rewrites itself once per game second.
int RunDemo(engine::World& world, const SessionTally& tally,
            const engine::TerminationSignals& signals, FrameTimeHistogram& frameTimes) {
    constexpr int kSeconds = 180;
    constexpr int kFps = 60;
    // Each call collects a fresh report, and a key that is absent from it shows as 0.
    const auto describe = [&] {
        const nlohmann::ordered_json game = CollectSessionReport(world, tally);
        return fmt::format("level {} | cash {} | customers served {} | items sold {}",
                           game.value("level", 0), game.value("cash", 0LL),
                           game.value("customers_served", 0), game.value("items_sold", 0));
    };
    int frame = 0;
    // The demo ends after 180 * 60 = 10800 frames, or earlier on a signal or when the game itself
    // asks to quit.
    while (frame < kSeconds * kFps && signals.Received() == 0 && !world.QuitRequested()) {
        const auto frameStart = std::chrono::steady_clock::now();
        world.Tick(1.0f / kFps);
        // Only the tick is timed; collecting and printing the progress line stays out of the
        // histogram.
        frameTimes.Add(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - frameStart)
                .count());
        ++frame;
        if (frame % kFps == 0) {
            std::printf("\rDemo %3d/%d s | %s   ", frame / kFps, kSeconds, describe().c_str());
            // The line has no newline, so without the flush it could sit in the output buffer. The
            // spaces at its end cover leftovers of a longer line.
            std::fflush(stdout);
        }
    }
    std::printf("\n");
    // Taken before the quit is announced, so the summary shows the state at the last played frame.
    const std::string summary = describe();
    world.NotifyQuit();
    ReportSignal(signals);
    std::printf("Demo finished after %d game seconds: %s\n", frame / kFps, summary.c_str());
    return 0;
}

// The window, or the demo where none can be opened; fills the report's run figures.
int PlayWithWindow(BootedGame& game, const LaunchOptions& options,
                   const engine::TerminationSignals& signals, RunReport& report) {
    engine::World& world = game.GetWorld();
    const auto start = std::chrono::steady_clock::now();
    // Reads the clock and the world when called, so it belongs after the loop has ended; both
    // endings below call it.
    const auto recordRun = [&] {
        const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - start;
        report.seed = options.seed;
        report.frames = world.GetTime().FrameCount();
        report.gameSeconds = world.GetTime().GameTime();
        report.wallSeconds = wall.count();
    };
    engine::FrontEndOptions run = FrontEndOptionsFor(options, signals);
    // The player learns in the window, not only in the log, that progress is not being kept.
    run.titleNote = [&game] {
        const engine::SaveHealth saving = game.Store().Saving();
        return saving.Ok() ? std::string() : "progress is not being saved: " + saving.failure;
    };
    run.frameTimed = [&report](double milliseconds) { report.frameTimes.Add(milliseconds); };
    // An empty status means that no window came up, and the code goes on to the demo.
    const std::optional<int> status =
        RunWindowed(world, WindowOptionsFor(options), run, game.Folders().dataRoot);
    if (status) {
        // Comes before PrintWindowStats, which reads the frames and wall seconds set here.
        recordRun();
        ReportSignal(signals);
        if (options.stats) {
            PrintWindowStats(world, report);
        }
        return *status;
    }
    // Done before the demo starts, since ordinary log lines would break into the progress line
    // that it keeps rewriting.
    const std::optional<std::filesystem::path> logFile = game.LogToFile();
    std::printf("No display can be opened here: playing the headless autoplay demo instead.\n");
    if (logFile) {
        std::printf("The log goes to %s; warnings and errors show here as well.\n",
                    logFile->c_str());
    }
    game.AttachBot();
    const int demoStatus = RunDemo(world, game.Tally(), signals, report.frameTimes);
    recordRun();
    return demoStatus;
}

int RunWithWindow(const LaunchOptions& options, const engine::TerminationSignals& signals) {
    const engine::LogCounter logCounter;
    RunReport report;
    int status = 0;
    {
        BootedGame game(options);
        status = PlayWithWindow(game, options, signals, report);
        report.loadingSeconds = game.LoadingSeconds();
        report.consent = game.Consent();
        report.game = CollectSessionReport(game.GetWorld(), game.Tally());
        report.game["analytics_events"] = game.AnalyticsEventsRecorded();
    }
    // A report that was asked for and could not be written turns even a good run's status into 1.
    if (!WriteAskedReport(report, logCounter, options)) {
        return 1;
    }
    return status;
}

}  // namespace

int RunApplication(int argc, char** argv) {
    const ParsedCommandLine parsed = ParseCommandLine(argc, argv);
    // The parser has already settled the outcome, so neither the signals nor the game are set up.
    if (parsed.exitCode) {
        return *parsed.exitCode;
    }
    const LaunchOptions& options = parsed.options;
    engine::Log::SetConsoleOutput(!options.quiet);
    // Before the window opens, so SDL leaves these signals to us.
    const engine::TerminationSignals signals;
    // An exception thrown during play unwinds through the game's block, so the game is gone before
    // the error is logged, and the report is skipped.
    try {
        return options.headless ? RunHeadless(options, signals) : RunWithWindow(options, signals);
    } catch (const std::exception& error) {
        engine::Log::Error("{}", error.what());
        return 1;
    }
}

}  // namespace farmshop
