/*
 * Condenses many runs into low, median and high figures. MilestonesOf collects the raw times for
 * each milestone and leaves out the runs that missed it, while SpreadOverTime samples all runs at
 * common moments and passes each set of values through SpreadOf. SpreadOf sorts its own copy,
 * since SortedQuantile reads by position.
 */
#include "tools/lab/LabStats.h"

#include <algorithm>

#include <fmt/format.h>

namespace farmshop::lab {
namespace {

// Interpolates between neighbours: for 10, 20, 40, 50 and a share of 0.5, `at` is 1.5 and the
// result 30. `sorted` must not be empty, as size() - 1 would wrap around.
double SortedQuantile(const std::vector<double>& sorted, double share) {
    const double at = share * static_cast<double>(sorted.size() - 1);
    const auto below = static_cast<std::size_t>(at);
    const std::size_t above = std::min(below + 1, sorted.size() - 1);
    return sorted[below] + (sorted[above] - sorted[below]) * (at - static_cast<double>(below));
}

}  // namespace

std::optional<Spread> SpreadOf(std::vector<double> values) {
    if (values.empty()) {
        return std::nullopt;
    }
    std::ranges::sort(values);
    return Spread{values.front(), SortedQuantile(values, 0.5), values.back()};
}

std::vector<Milestone> MilestonesOf(const std::vector<RunResult>& runs, int topLevel) {
    std::vector<Milestone> milestones{{"first sale", {}}};
    for (int level = 2; level <= topLevel; ++level) {
        milestones.push_back({fmt::format("level {}", level), {}});
    }
    milestones.push_back({"all shops built", {}});
    for (const RunResult& run : runs) {
        if (run.firstSaleSeconds) {
            milestones.front().seconds.push_back(*run.firstSaleSeconds);
        }
        // levelUpSeconds[0] is the rise to level 2, which sits at index 1. The bound keeps
        // level-ups beyond topLevel out of the last slot, which belongs to the shops.
        for (std::size_t up = 0; up < run.levelUpSeconds.size() && up + 2 < milestones.size();
             ++up) {
            milestones[up + 1].seconds.push_back(run.levelUpSeconds[up]);
        }
        if (const std::optional<double> built = run.AllShopsBuiltSeconds()) {
            milestones.back().seconds.push_back(*built);
        }
    }
    return milestones;
}

TimeSpread SpreadOverTime(const std::vector<RunResult>& runs, int TimelineRow::*figure, double step,
                          double end) {
    TimeSpread spread;
    // `step` must be above 0 or the loop never ends. The small margin keeps the last sample when
    // repeated adding overshoots `end` slightly.
    for (double seconds = 0.0; seconds <= end + step * 1e-6; seconds += step) {
        std::vector<double> values;
        values.reserve(runs.size());
        for (const RunResult& run : runs) {
            // A run that ended before this moment goes on counting with its last row.
            values.push_back(RowAt(run.rows, seconds).*figure);
        }
        if (const std::optional<Spread> at = SpreadOf(values)) {
            spread.seconds.push_back(seconds);
            spread.values.push_back(*at);
        }
    }
    return spread;
}

}  // namespace farmshop::lab
