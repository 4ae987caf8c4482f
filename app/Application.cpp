#include "app/Application.h"

#include <chrono>
#include <cstdio>
#include <exception>
#include <memory>
#include <optional>
#include <string>

#include <fmt/format.h>

#include "app/AutoplayBot.h"
#include "app/HeadlessRunner.h"
#include "app/LaunchOptions.h"
#include "app/RunReport.h"
#include "app/SessionReport.h"
#include "app/SessionTally.h"
#include "app/WindowedRunner.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/platform/WindowOptions.h"
#include "engine/render/Renderer.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/PreferenceStore.h"
#include "game/economy/EconomyData.h"
#include "game/scene/GameScene.h"
#include "game/scene/MapLayout.h"
#include "services/core/SoundBank.h"

namespace farmshop {
namespace {

// In the data folder; runs without a window keep their info lines here, off the terminal.
constexpr const char* kLogFileName = "farmshop.log";

GameSceneContext LoadGame(const LaunchOptions& options, const engine::DataFolders& folders,
                          engine::PreferenceStore& store) {
    GameSceneContext context;
    context.economy = std::make_shared<EconomyData>(EconomyData::Load(folders.dataRoot));
    auto layout = std::make_shared<MapLayout>(
        MapLayout::Load(folders.dataRoot, options.map, *context.economy));
    if (options.testSave.size() == 2) {
        context.isTesting = true;
        context.testMapSave = options.testSave[0];
        context.testPlayerSave = options.testSave[1];
    } else if (layout->testMapSave && layout->testPlayerSave) {
        context.isTesting = true;
        context.testMapSave = *layout->testMapSave;
        context.testPlayerSave = *layout->testPlayerSave;
    }
    context.layout = std::move(layout);
    context.store = &store;
    context.sounds = std::make_shared<SoundBank>(SoundBank::Open(folders.dataRoot));
    return context;
}

int RunHeadless(const LaunchOptions& options) {
    // The report counts this run's warnings and errors, never those of an earlier run in the
    // same process.
    const engine::LogCounter logCounter;
    const engine::DataFolders folders =
        engine::ResolveDataFolders(options.dataDir, options.dataRoot);
    const engine::LogFile logFile(folders.persistent / kLogFileName);
    engine::PreferenceStore store =
        engine::PreferenceStore::Open(folders.persistent / engine::PreferenceStore::FileName);
    GameSceneContext context = LoadGame(options, folders, store);

    engine::Random::Global().Seed(options.seed);
    RunReport report;
    SessionTally tally;  // outlives the world whose shops it watches
    {
        engine::World world;
        GameScene::Register(world, std::move(context));
        world.LoadScene(GameScene::Name);
        tally.Watch(world);
        HeadlessRunner(world, options).Run(report);
        report.game = CollectSessionReport(world, tally);
    }
    const engine::LogCounts counts = logCounter.Counts();
    report.warnings = counts.warnings;
    report.errors = counts.errors;

    std::printf("Simulated %.1f game seconds in %lld frames (%.2f s wall)\n", report.gameSeconds,
                static_cast<long long>(report.frames), report.wallSeconds);
    if (options.report && !WriteReport(report, *options.report)) {
        return 1;
    }
    return 0;
}

engine::WindowOptions WindowOptionsFor(const LaunchOptions& options) {
    engine::WindowOptions window;
    window.title = "Farm Shop";
    window.width = options.windowWidth;
    window.height = options.windowHeight;
    window.showStats = options.stats;
    window.maxFrames = options.frames;
    if (options.screenshot) {
        window.screenshotPath = options.screenshot->string();
        window.screenshotFrame = options.frames;
    }
    return window;
}

void PrintWindowStats(engine::World& world, double wallSeconds) {
    const engine::RenderStats& stats = world.Module<engine::Renderer>().Stats();
    const std::int64_t frames = world.GetTime().FrameCount();
    const double meanMilliseconds = frames > 0 ? wallSeconds * 1000.0 / frames : 0.0;
    std::printf(
        "%lld frames, %.2f ms per frame on average (last %.2f ms, render %.2f ms); last frame: "
        "%zu draw calls, %zu triangles\n",
        static_cast<long long>(frames), meanMilliseconds, stats.frameMilliseconds,
        stats.renderMilliseconds, stats.drawCalls, stats.triangles);
}

// Where no window can be shown the game still shows what it does: the bot plays a few minutes
// of fixed steps, with a progress line that rewrites itself once per game second.
int RunDemo(engine::World& world, const SessionTally& tally) {
    constexpr int kSeconds = 180;
    constexpr int kFps = 60;
    const auto describe = [&] {
        const nlohmann::ordered_json game = CollectSessionReport(world, tally);
        return fmt::format("level {} | cash {} | customers served {} | items sold {}",
                           game.value("level", 0), game.value("cash", 0LL),
                           game.value("customers_served", 0), game.value("items_sold", 0));
    };
    for (int frame = 1; frame <= kSeconds * kFps; ++frame) {
        world.Tick(1.0f / kFps);
        if (frame % kFps == 0) {
            std::printf("\rDemo %3d/%d s | %s   ", frame / kFps, kSeconds, describe().c_str());
            std::fflush(stdout);
        }
    }
    std::printf("\n");
    const std::string summary = describe();
    world.NotifyQuit();
    std::printf("Demo finished after %d game seconds: %s\n", kSeconds, summary.c_str());
    return 0;
}

int RunWithWindow(const LaunchOptions& options) {
    const engine::DataFolders folders =
        engine::ResolveDataFolders(options.dataDir, options.dataRoot);
    engine::PreferenceStore store =
        engine::PreferenceStore::Open(folders.persistent / engine::PreferenceStore::FileName);
    GameSceneContext context = LoadGame(options, folders, store);

    engine::Random::Global().Seed(options.seed);
    SessionTally tally;  // outlives the world whose shops it watches
    engine::World world;
    GameScene::Register(world, std::move(context));
    world.LoadScene(GameScene::Name);
    tally.Watch(world);
    std::optional<AutoplayBot> bot;
    if (options.autoplay) {
        bot.emplace(world);
    }
    // The bot's touches go in with the frame's input, before anything reads it.
    world.AddHook(engine::FramePhase::Input, [&bot] {
        if (bot) {
            bot->Step();
        }
    });

    const auto start = std::chrono::steady_clock::now();
    const std::optional<int> status =
        RunWindowed(world, WindowOptionsFor(options), folders.dataRoot);
    if (status) {
        if (options.stats) {
            const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - start;
            PrintWindowStats(world, wall.count());
        }
        return *status;
    }
    const engine::LogFile logFile(folders.persistent / kLogFileName);
    std::printf("No display can be opened here: playing the headless autoplay demo instead.\n");
    if (logFile.IsOpen()) {
        std::printf("The log goes to %s; warnings and errors show here as well.\n",
                    (folders.persistent / kLogFileName).c_str());
    }
    if (!bot) {
        bot.emplace(world);
    }
    return RunDemo(world, tally);
}

}  // namespace

int RunApplication(int argc, char** argv) {
    const ParsedCommandLine parsed = ParseCommandLine(argc, argv);
    if (parsed.exitCode) {
        return *parsed.exitCode;
    }
    const LaunchOptions& options = parsed.options;
    engine::Log::SetConsoleOutput(!options.quiet);
    try {
        return options.headless ? RunHeadless(options) : RunWithWindow(options);
    } catch (const std::exception& error) {
        engine::Log::Error("{}", error.what());
        return 1;
    }
}

}  // namespace farmshop
