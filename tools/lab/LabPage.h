#pragma once
// The lab's page for a designer: per variant, side by side on the same axes, the level and the
// cash over the run (median line, lowest-to-highest band across seeds) and the milestones of
// every seed (first sale, level-ups, all shops built) with their medians, over a table of the
// same figures; index.html shows the SVG files beside it.
#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

#include "tools/lab/LabRun.h"

namespace farmshop::lab {

struct VariantRuns {
    std::string name;
    std::vector<RunResult> runs;
};

// Writes index.html and its charts into `folder`; throws std::runtime_error when it can't.
void WriteLabPage(const std::vector<VariantRuns>& variants, const std::filesystem::path& folder,
                  double stepSeconds);

// The milestones and the end of the runs as text, one line a figure, for the terminal.
void PrintSummary(std::ostream& out, const std::vector<VariantRuns>& variants);

}  // namespace farmshop::lab
