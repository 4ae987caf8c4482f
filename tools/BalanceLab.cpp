// balance-lab: plays the headless autoplay bot over many seeds and balance variants, in
// parallel processes, and writes each run's timeline and a page of plots into the output folder:
//
//   balance-lab --seeds 16 --seconds 3600 --out lab [VARIANT...]
//
// The base data (the shipped data unless --data-root says) always plays first, as "shipped";
// a variant is a data folder or "name:file.json:/json/pointer=value,..." over a copy of the base
// data (tools/lab/LabVariant.h). The output folder gets runs/<variant>/seed-<n>.csv (the
// timeline), .json (the report) and .log (the game's output), data/<variant>/ for variants made
// from overrides, and index.html with its SVG charts.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <fmt/format.h>
#include <CLI/CLI.hpp>

#include "app/GameFolders.h"
#include "tools/lab/LabPage.h"
#include "tools/lab/LabProcesses.h"
#include "tools/lab/LabRun.h"
#include "tools/lab/LabVariant.h"

namespace fs = std::filesystem;
using namespace farmshop::lab;

namespace {

// The initial values are the defaults, and hold for each option the command line leaves out.
struct LabOptions {
    int seeds = 16;
    double seconds = 3600.0;
    double every = 10.0;
    fs::path out;
    // hardware_concurrency may answer 0 when the count is unknown, so at least one job is kept.
    int jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    fs::path dataRoot = farmshop::GameFolders().builtInRoot;
    fs::path farmshop;
    std::vector<std::string> variants;
};

// In the build tree the game sits at app/farmshop beside tools/.
fs::path GameBesideThisTool() {
    // The error_code overload doesn't throw. If the link can't be read, self is empty and the
    // result is the relative path app/farmshop, which RunLab then tests like any other.
    std::error_code error;
    const fs::path self = fs::read_symlink("/proc/self/exe", error);
    return self.parent_path().parent_path() / "app" / "farmshop";
}

// What the completion callback needs to know about a job. RunLab pushes one of these for each
// ProcessJob, so one index serves both lists.
struct PlannedRun {
    // Index into the variants, and equally into the results, which keep the same order.
    std::size_t variant = 0;
    std::uint64_t seed = 0;
    fs::path timeline;
    fs::path report;
};

// The base data takes index 0 and the variants follow in command line order. Names must differ
// because they become folder and chart file names, where a second variant of the same name would
// overwrite the first.
std::vector<Variant> VariantsOf(const LabOptions& options) {
    std::vector<Variant> variants{{.name = "shipped", .dataFolder = options.dataRoot}};
    std::set<std::string> names{"shipped"};
    for (const std::string& text : options.variants) {
        variants.push_back(ParseVariant(text));
        // The set already holds "shipped", so a variant of that name is refused too.
        if (!names.insert(variants.back().name).second) {
            throw std::invalid_argument(
                fmt::format("two variants are called '{}'; name them apart", variants.back().name));
        }
    }
    return variants;
}

// Plans all runs first, then plays them, then writes the page. Returns 0 when each run succeeded
// and 1 when some failed but every variant still has one to plot; anything worse is thrown.
int RunLab(const LabOptions& options) {
    const std::vector<Variant> variants = VariantsOf(options);
    const fs::path farmshop = options.farmshop.empty() ? GameBesideThisTool() : options.farmshop;
    // Checked before variant data is prepared, so a wrong path gives one clear message instead of
    // a failure for each seed.
    if (access(farmshop.c_str(), X_OK) != 0) {
        throw std::runtime_error(fmt::format(
            "no game to run at '{}' (build it, or pass --farmshop)", farmshop.string()));
    }
    // These two grow in step, variant by variant and seed by seed. With 16 seeds, index 17 is seed
    // 2 of the second variant.
    std::vector<PlannedRun> planned;
    std::vector<ProcessJob> jobs;
    for (std::size_t at = 0; at < variants.size(); ++at) {
        const Variant& variant = variants[at];
        // Prepared once for each variant and shared by all its seeds.
        const fs::path data =
            PrepareVariantData(variant, options.dataRoot, options.out / "data" / variant.name);
        const fs::path runs = options.out / "runs" / variant.name;
        fs::create_directories(runs);
        for (int seed = 1; seed <= options.seeds; ++seed) {
            const fs::path stem = runs / fmt::format("seed-{}", seed);
            // concat changes the path it is called on, so each file name starts from a copy of the
            // stem.
            const fs::path saves = fs::path(stem).concat(".save");
            // The folder is handed to the game as its data folder. Saves left by an earlier lab
            // run with the same output folder must go, or the seed wouldn't start from a new game.
            fs::remove_all(saves);
            PlannedRun run{at, static_cast<std::uint64_t>(seed), fs::path(stem).concat(".csv"),
                           fs::path(stem).concat(".json")};
            jobs.push_back(
                {.argv = {farmshop.string(), "--headless", "--autoplay", "--quiet", "--seed",
                          std::to_string(seed), "--seconds", fmt::format("{}", options.seconds),
                          "--data-dir", saves.string(), "--data-root", data.string(), "--report",
                          run.report.string(), "--timeline", run.timeline.string(),
                          "--timeline-every", fmt::format("{}", options.every)},
                 .output = fs::path(stem).concat(".log")});
            planned.push_back(run);
        }
    }
    std::vector<VariantRuns> results;
    results.reserve(variants.size());
    // One entry for each variant must exist before any job ends, because the callback finds its
    // entry by index.
    for (const Variant& variant : variants) {
        results.push_back({variant.name, {}});
    }
    int failed = 0;
    std::size_t done = 0;
    // The callback changes the counters and results without a lock, so RunProcesses must not call
    // it from two threads at once.
    RunProcesses(jobs, options.jobs, [&](std::size_t index, int status) {
        const PlannedRun& run = planned[index];
        const std::string name = fmt::format("{} seed {}", variants[run.variant].name, run.seed);
        ++done;
        // A failure is caught here so that the other runs go on. A bad exit status and output that
        // ReadRun can't read are handled alike: the run is counted as failed and adds nothing to
        // the results.
        try {
            if (status != 0) {
                throw std::runtime_error(fmt::format("ended with status {} (see {})", status,
                                                     jobs[index].output.string()));
            }
            results[run.variant].runs.push_back(ReadRun(run.seed, run.timeline, run.report));
            const RunResult& result = results[run.variant].runs.back();
            std::printf("[%zu/%zu] %s: level %d, cash %d\n", done, jobs.size(), name.c_str(),
                        result.EndLevel(), result.EndCash());
        } catch (const std::exception& error) {
            ++failed;
            std::fprintf(stderr, "[%zu/%zu] %s: %s\n", done, jobs.size(), name.c_str(),
                         error.what());
        }
        // Standard output is buffered when it goes to a pipe or a file; flushing shows progress as
        // each run ends.
        std::fflush(stdout);
    });
    // Runs end in any order; the page lists seeds in order.
    for (VariantRuns& variant : results) {
        std::ranges::sort(variant.runs, {}, &RunResult::seed);
        // A variant without runs has nothing to plot, so no page is written, even if other
        // variants finished.
        if (variant.runs.empty()) {
            throw std::runtime_error(fmt::format("no run of '{}' finished", variant.name));
        }
    }
    WriteLabPage(results, options.out, options.every);
    PrintSummary(std::cout, results);
    std::printf("Plots: %s\n", (options.out / "index.html").c_str());
    return failed == 0 ? 0 : 1;
}

// Option checks reject values out of range before any folder is made or process started.
int ParseAndRun(int argc, char** argv) {
    LabOptions options;
    CLI::App app{"Plays the autoplay bot over many seeds and balance variants and plots the runs."};
    app.add_option("--seeds", options.seeds, "Seeds to play each variant with, 1 to N")
        ->check(CLI::Range(1, 10000));
    app.add_option("--seconds", options.seconds, "Game seconds of each run")
        ->check(CLI::Range(1.0, 604800.0));
    app.add_option("--every", options.every, "Game seconds between two timeline rows")
        ->check(CLI::Range(1.0, 3600.0));
    app.add_option("--out", options.out, "Folder for the runs and the plots")->required();
    app.add_option("--jobs", options.jobs, "Runs at once (default the core count)")
        ->check(CLI::Range(1, 1024));
    app.add_option("--data-root", options.dataRoot, "Base designer data (default the shipped data)")
        ->check(CLI::ExistingDirectory);
    app.add_option("--farmshop", options.farmshop, "The game to run (default ../app/farmshop)");
    app.add_option("variants", options.variants,
                   "Data folders, or name:file.json:/json/pointer=value,... over the base data");
    // The macro returns from this function on a parse error and on --help, so nothing below runs
    // then.
    CLI11_PARSE(app, argc, argv);
    // Makes missing parent folders too, and accepts a folder that already exists.
    fs::create_directories(options.out);
    return RunLab(options);
}

}  // namespace

int main(int argc, char** argv) {
    try {
        return ParseAndRun(argc, argv);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "balance-lab: %s\n", error.what());
        // Status 2 means the lab stopped with an exception, apart from the 1 of a finished lab
        // with failed runs.
        return 2;
    }
}
