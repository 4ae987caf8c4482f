#include "app/Application.h"

#include <cstdio>
#include <exception>
#include <memory>

#include "app/HeadlessRunner.h"
#include "app/LaunchOptions.h"
#include "app/RunReport.h"
#include "app/SessionReport.h"
#include "app/SessionTally.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/PreferenceStore.h"
#include "game/economy/EconomyData.h"
#include "game/session/GameScene.h"
#include "game/session/MapLayout.h"

namespace farmshop {
namespace {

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
    return context;
}

int RunHeadless(const LaunchOptions& options) {
    const engine::DataFolders folders =
        engine::ResolveDataFolders(options.dataDir, options.dataRoot);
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
    const engine::LogCounts counts = engine::Log::Counts();
    report.warnings = counts.warnings;
    report.errors = counts.errors;

    std::printf("Simulated %.1f game seconds in %lld frames (%.2f s wall)\n", report.gameSeconds,
                static_cast<long long>(report.frames), report.wallSeconds);
    if (options.report && !WriteReport(report, *options.report)) {
        return 1;
    }
    return 0;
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
        // There is no window front end yet: every start runs the simulation headless.
        return RunHeadless(options);
    } catch (const std::exception& error) {
        engine::Log::Error("{}", error.what());
        return 1;
    }
}

}  // namespace farmshop
