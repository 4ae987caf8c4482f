#include "app/Application.h"

#include <cstdio>
#include <exception>

#include "app/HeadlessRunner.h"
#include "app/LaunchOptions.h"
#include "app/RunReport.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/storage/DataFolder.h"

namespace farmshop {
namespace {

int RunHeadless(const LaunchOptions& options) {
    const engine::DataFolders folders = engine::ResolveDataFolders(options.dataDir, options.dataRoot);
    engine::Log::Info("Data folder: {}", folders.persistent.string());

    engine::World world;
    engine::Random::Global().Seed(options.seed);

    RunReport report;
    HeadlessRunner(world, options).Run(report);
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
