#pragma once
// The lab's figures across the seeds of a variant: the median and the spread (lowest to
// highest) of each milestone, and of level and cash at each moment of the run.
#include <optional>
#include <string>
#include <vector>

#include "tools/lab/LabRun.h"

namespace farmshop::lab {

struct Spread {
    double low = 0.0;
    double median = 0.0;
    double high = 0.0;
};

// Empty for no values.
std::optional<Spread> SpreadOf(std::vector<double> values);

struct Milestone {
    std::string label;
    std::vector<double> seconds;  // one a run that reached it
};

// "first sale", "level 2" ... "level `topLevel`", "all shops built", in that order.
std::vector<Milestone> MilestonesOf(const std::vector<RunResult>& runs, int topLevel);

// Level or cash of every run at game seconds 0, step, 2 step ... up to `end`.
struct TimeSpread {
    std::vector<double> seconds;
    std::vector<Spread> values;
};
TimeSpread SpreadOverTime(const std::vector<RunResult>& runs, int TimelineRow::*figure, double step,
                          double end);

}  // namespace farmshop::lab
