/*
 * Turns the runs of each variant into three SVG charts and a summary, as an HTML page and as
 * terminal text. ScalesOf first takes the longest time, highest level and highest cash over all
 * variants, and the charts draw against those shared figures. SummaryRows builds the table once in
 * plain text, which SummaryTable escapes for HTML and PrintSummary prints column by column. Both
 * the charts and the rows rely on MilestonesOf giving the same list for the same top level.
 */
#include "tools/lab/LabPage.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <functional>
#include <ostream>
#include <stdexcept>

#include <fmt/format.h>

#include "tools/lab/LabStats.h"
#include "tools/lab/SvgChart.h"

namespace farmshop::lab {
namespace {

namespace fs = std::filesystem;

constexpr std::array kColors = {"#2b7bb9", "#d9622b", "#3a9a4a", "#8a4fb0", "#b8860b"};

// Colours repeat after the last one: with five of them, the sixth variant has the first colour
// again.
std::string_view ColorOf(std::size_t variant) {
    return kColors[variant % kColors.size()];
}

double Minutes(double seconds) {
    return seconds / 60.0;
}

void WriteText(const fs::path& file, const std::string& text) {
    std::ofstream out(file, std::ios::trunc);
    out << text;
    // Closed before the check, because buffered text may only reach the disk now and a full disk
    // would otherwise go unnoticed.
    out.close();
    if (!out) {
        throw std::runtime_error(fmt::format("cannot write '{}'", file.string()));
    }
}

// What every variant's charts share, so side by side they read on the same scale.
struct Scales {
    double endSeconds = 0.0;
    // Starts at 1, so the level axis has some height even when no run levels up.
    int topLevel = 1;
    int topCash = 0;
};

// Each run needs at least one timeline row, since the last row gives its end time.
Scales ScalesOf(const std::vector<VariantRuns>& variants) {
    Scales scales;
    for (const VariantRuns& variant : variants) {
        for (const RunResult& run : variant.runs) {
            scales.endSeconds = std::max(scales.endSeconds, run.rows.back().gameSeconds);
            // A level-up after the last timeline row shows only in the level-up times. Four of
            // them mean level 5, even if no row got past 4.
            scales.topLevel =
                std::max(scales.topLevel, 1 + static_cast<int>(run.levelUpSeconds.size()));
            for (const TimelineRow& row : run.rows) {
                scales.topLevel = std::max(scales.topLevel, row.level);
                scales.topCash = std::max(scales.topCash, row.cash);
            }
        }
    }
    return scales;
}

// Draws either figure of the timeline: the member pointer picks level or cash, and top is the
// upper end of its axis.
std::string SpreadChart(const VariantRuns& variant, std::string_view color, const Scales& scales,
                        int TimelineRow::*figure, double top, const std::string& what,
                        double stepSeconds) {
    // Sampled up to the shared end time, not this variant's own, to match the x axis below.
    const TimeSpread spread = SpreadOverTime(variant.runs, figure, stepSeconds, scales.endSeconds);
    std::vector<ChartPoint> low;
    std::vector<ChartPoint> median;
    std::vector<ChartPoint> high;
    // The spread holds one value for each sampled second, so one index reads both lists and the
    // three lines share their x positions.
    for (std::size_t at = 0; at < spread.seconds.size(); ++at) {
        const double x = Minutes(spread.seconds[at]);
        low.push_back({x, spread.values[at].low});
        median.push_back({x, spread.values[at].median});
        high.push_back({x, spread.values[at].high});
    }
    SvgChart chart({.title = fmt::format("{}: {} over time", variant.name, what),
                    .xLabel = "game minutes",
                    .yLabel = what},
                   {0.0, Minutes(scales.endSeconds)}, {0.0, top});
    chart.AddBand(low, high, color);
    chart.AddLine(median, color, fmt::format("median of {} seeds", variant.runs.size()));
    return chart.Render();
}

std::string MilestoneChart(const VariantRuns& variant, std::string_view color,
                           const Scales& scales) {
    // The shared top level gives each variant the same rows, including levels that only another
    // variant reached.
    const std::vector<Milestone> milestones = MilestonesOf(variant.runs, scales.topLevel);
    std::vector<std::string> rows;
    rows.reserve(milestones.size());
    for (const Milestone& milestone : milestones) {
        rows.push_back(milestone.label);
    }
    // Half a unit is added at both ends so that each row sits in the middle of its own strip. Five
    // milestones give -0.5 to 4.5, with row 0 a tenth of the way down.
    SvgChart chart({.title = fmt::format("{}: milestones, one dot a seed", variant.name),
                    .xLabel = "game minutes",
                    .rows = rows},
                   {0.0, Minutes(scales.endSeconds)},
                   {-0.5, static_cast<double>(milestones.size()) - 0.5});
    for (std::size_t row = 0; row < milestones.size(); ++row) {
        std::vector<ChartPoint> dots;
        for (const double seconds : milestones[row].seconds) {
            dots.push_back({Minutes(seconds), static_cast<double>(row)});
        }
        chart.AddDots(dots, color);
        // Without a spread the row stays, with its label but no median mark.
        if (const std::optional<Spread> spread = SpreadOf(milestones[row].seconds)) {
            chart.AddMark({Minutes(spread->median), static_cast<double>(row)}, "#222");
        }
    }
    return chart.Render();
}

// Median (lowest to highest), in minutes when the figures are game seconds.
std::string SpreadText(const std::optional<Spread>& spread, double scale = 1.0) {
    if (!spread) {
        return "never";
    }
    // With a scale of 60, a median of 600 between 540 and 720 reads "10.0 (9.0 to 12.0)".
    return fmt::format("{:.1f} ({:.1f} to {:.1f})", spread->median / scale, spread->low / scale,
                       spread->high / scale);
}

// Label, then one cell a variant.
std::vector<std::vector<std::string>> SummaryRows(const std::vector<VariantRuns>& variants) {
    const Scales scales = ScalesOf(variants);
    // Row 0 is the run count, then come the milestones, then level and cash as the last two. The
    // loop below fills cells by these positions, so a new row must keep that order or change the
    // indexes.
    std::vector<std::vector<std::string>> rows{{"runs"}};
    // No runs are passed because only the labels are wanted here; the times come from each
    // variant's own list below.
    for (const Milestone& milestone : MilestonesOf({}, scales.topLevel)) {
        rows.push_back({milestone.label + " (game minutes)"});
    }
    rows.push_back({"level at the end"});
    rows.push_back({"cash at the end"});
    for (const VariantRuns& variant : variants) {
        const std::vector<Milestone> milestones = MilestonesOf(variant.runs, scales.topLevel);
        std::vector<double> levels;
        std::vector<double> cash;
        for (const RunResult& run : variant.runs) {
            levels.push_back(run.EndLevel());
            cash.push_back(run.EndCash());
        }
        rows[0].push_back(std::to_string(variant.runs.size()));
        for (std::size_t at = 0; at < milestones.size(); ++at) {
            // Seeds that never got there have no time, so the median covers only those that did.
            // If 12 of 16 reached it, the cell ends in ", 12 runs" to say so.
            const std::size_t reached = milestones[at].seconds.size();
            rows[at + 1].push_back(
                SpreadText(SpreadOf(milestones[at].seconds), 60.0) +
                (reached < variant.runs.size() ? fmt::format(", {} runs", reached) : ""));
        }
        // Second from the end is the level row; with five milestones there are eight rows, and
        // this is index 6.
        rows[rows.size() - 2].push_back(SpreadText(SpreadOf(levels)));
        rows.back().push_back(SpreadText(SpreadOf(cash)));
    }
    return rows;
}

std::string SummaryTable(const std::vector<VariantRuns>& variants) {
    std::string table = "<table>\n<tr><th></th>";
    for (const VariantRuns& variant : variants) {
        // Variant names come from the command line and may hold characters that mean something in
        // HTML.
        table += fmt::format("<th>{}</th>", EscapeMarkup(variant.name));
    }
    table += "</tr>\n";
    for (const std::vector<std::string>& row : SummaryRows(variants)) {
        table += fmt::format("<tr><th>{}</th>", EscapeMarkup(row.front()));
        for (std::size_t cell = 1; cell < row.size(); ++cell) {
            table += fmt::format("<td>{}</td>", EscapeMarkup(row[cell]));
        }
        table += "</tr>\n";
    }
    return table + "</table>\n";
}

}  // namespace

void WriteLabPage(const std::vector<VariantRuns>& variants, const fs::path& folder,
                  double stepSeconds) {
    // The charts below capture this by reference, which holds because they are called only within
    // this function.
    const Scales scales = ScalesOf(variants);
    using Chart = std::function<std::string(const VariantRuns&, std::string_view color)>;
    // Each entry pairs a chart kind, used as heading and file name prefix, with the function that
    // draws it for one variant. A new kind of chart needs only a new entry here.
    const std::array<std::pair<std::string_view, Chart>, 3> charts = {{
        {"level",
         [&](const VariantRuns& variant, std::string_view color) {
             return SpreadChart(variant, color, scales, &TimelineRow::level, scales.topLevel,
                                "level", stepSeconds);
         }},
        {"cash",
         [&](const VariantRuns& variant, std::string_view color) {
             // Cash can stay at 0 in all runs, and the axis would then run from 0 to 0; at least 1
             // keeps it a real range.
             return SpreadChart(variant, color, scales, &TimelineRow::cash,
                                std::max(scales.topCash, 1), "cash", stepSeconds);
         }},
        {"milestones",
         [&](const VariantRuns& variant, std::string_view color) {
             return MilestoneChart(variant, color, scales);
         }},
    }};
    // Doubled braces come out as single ones, as the style rules need. The table goes in as an
    // argument, so braces inside it are left alone.
    std::string html = fmt::format(
        "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>Balance lab</title>\n"
        "<style>body{{font-family:sans-serif;margin:16px}} .row{{display:flex;flex-wrap:wrap;"
        "gap:8px}} table{{border-collapse:collapse}} td,th{{border:1px solid #ccc;padding:4px "
        "8px;text-align:left}}</style></head><body>\n<h1>Balance lab</h1>\n"
        "<p>Median, with the lowest and highest seed in brackets.</p>\n{}",
        SummaryTable(variants));
    for (const auto& [kind, chart] : charts) {
        html += fmt::format("<h2>{}</h2>\n<div class=\"row\">\n", kind);
        for (std::size_t at = 0; at < variants.size(); ++at) {
            // Kind and variant name together make the file name, such as level_shipped.svg, so
            // distinct variant names keep charts from overwriting each other.
            const std::string file = fmt::format("{}_{}.svg", kind, variants[at].name);
            // The colour follows the variant's position, so a variant looks the same in all three
            // sections.
            WriteText(folder / file, chart(variants[at], ColorOf(at)));
            html += fmt::format("<img src=\"{0}\" alt=\"{0}\">\n", EscapeMarkup(file));
        }
        html += "</div>\n";
    }
    // Written last, so a chart that can't be written throws before a new page refers to it.
    WriteText(folder / "index.html", html + "</body></html>\n");
}

void PrintSummary(std::ostream& out, const std::vector<VariantRuns>& variants) {
    const std::vector<std::vector<std::string>> rows = SummaryRows(variants);
    for (std::size_t at = 0; at < variants.size(); ++at) {
        out << variants[at].name << ":\n";
        for (const std::vector<std::string>& row : rows) {
            // Cell 0 is the label, so the variant's figure is one further on. Labels are padded to
            // 32 characters to line the figures up.
            out << fmt::format("  {:<32} {}\n", row.front(), row[at + 1]);
        }
    }
}

}  // namespace farmshop::lab
