#pragma once
// One finished run of the lab: its timeline (the CSV the game writes with --timeline) and the
// milestones of its report (first sale, level-ups), with the game second by which every shop was
// built and the cash it ended with.
#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace farmshop::lab {

struct TimelineRow {
    double gameSeconds = 0.0;
    int level = 0;
    int cash = 0;
    int gems = 0;
    int shopsBuilt = 0;
    int itemsSold = 0;
    int customersServed = 0;
};

// The columns of a --timeline file, in order.
inline constexpr std::string_view kTimelineHeader =
    "game_seconds,level,cash,gems,shops_built,items_sold,customers_served";

// Throws std::runtime_error naming `source` and the line for a wrong header or a bad row.
std::vector<TimelineRow> ReadTimeline(std::istream& in, const std::string& source);

struct RunResult {
    std::uint64_t seed = 0;
    std::vector<TimelineRow> rows;
    std::optional<double> firstSaleSeconds;
    std::vector<double> levelUpSeconds;
    int shopsTotal = 0;

    // The first row that shows every shop of the map built; empty when the run never got there.
    std::optional<double> AllShopsBuiltSeconds() const;
    int EndCash() const { return rows.empty() ? 0 : rows.back().cash; }
    int EndLevel() const { return rows.empty() ? 0 : rows.back().level; }
};

// Reads a run's timeline and report files; throws std::runtime_error naming the file.
RunResult ReadRun(std::uint64_t seed, const std::filesystem::path& timeline,
                  const std::filesystem::path& report);

// The last row at or before `seconds` (the first row before the first); `rows` not empty.
const TimelineRow& RowAt(const std::vector<TimelineRow>& rows, double seconds);

}  // namespace farmshop::lab
