/*
 * Turns the two files of a run into one RunResult and answers questions about it. ReadRun loads
 * the CSV through ReadTimeline, which hands each line to ParseRow, then takes the milestones from
 * the JSON report. A malformed timeline or an unreadable report throws, while milestones absent
 * from the report stay empty or zero. The searches at the end rely on the rows being in time
 * order, which is kept from the file as it is.
 */
#include "tools/lab/LabRun.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <istream>
#include <stdexcept>
#include <string_view>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace farmshop::lab {
namespace {

// Cuts the text up to the next comma off the front of `line` and parses it. The number must fill
// the whole field, so 1.5 for an int, a leading space or an empty field fails.
template <class Number>
bool ReadField(std::string_view& line, Number& value) {
    const std::size_t comma = line.find(',');
    const std::string_view field = line.substr(0, comma);
    const auto [stop, error] = std::from_chars(field.data(), field.data() + field.size(), value);
    line = comma == std::string_view::npos ? std::string_view() : line.substr(comma + 1);
    return error == std::errc{} && stop == field.data() + field.size();
}

std::optional<TimelineRow> ParseRow(std::string_view line) {
    TimelineRow row;
    const bool read = ReadField(line, row.gameSeconds) && ReadField(line, row.level) &&
                      ReadField(line, row.cash) && ReadField(line, row.gems) &&
                      ReadField(line, row.shopsBuilt) && ReadField(line, row.itemsSold) &&
                      ReadField(line, row.customersServed);
    // An eighth number leaves text in `line` and fails the row.
    return read && line.empty() ? std::optional(row) : std::nullopt;
}

}  // namespace

std::vector<TimelineRow> ReadTimeline(std::istream& in, const std::string& source) {
    std::string line;
    if (!std::getline(in, line) || line != kTimelineHeader) {
        throw std::runtime_error(fmt::format("{}: expected the header '{}' of a --timeline file",
                                             source, kTimelineHeader));
    }
    std::vector<TimelineRow> rows;
    for (int number = 2; std::getline(in, line); ++number) {
        const std::optional<TimelineRow> row = ParseRow(line);
        if (!row) {
            throw std::runtime_error(
                fmt::format("{}:{}: expected {} numbers, got '{}'", source, number, 7, line));
        }
        rows.push_back(*row);
    }
    return rows;
}

std::optional<double> RunResult::AllShopsBuiltSeconds() const {
    const auto first = std::ranges::find_if(
        rows, [this](const TimelineRow& row) { return row.shopsBuilt >= shopsTotal; });
    // A shopsTotal of 0, as when the report lacks it, would match the very first row, so it gives
    // no answer.
    return shopsTotal > 0 && first != rows.end() ? std::optional(first->gameSeconds) : std::nullopt;
}

RunResult ReadRun(std::uint64_t seed, const std::filesystem::path& timeline,
                  const std::filesystem::path& report) {
    RunResult run{.seed = seed};
    std::ifstream csv(timeline);
    if (!csv) {
        throw std::runtime_error(fmt::format("cannot open '{}'", timeline.string()));
    }
    run.rows = ReadTimeline(csv, timeline.string());
    if (run.rows.empty()) {
        throw std::runtime_error(
            fmt::format("'{}' has no rows: the game scene never loaded", timeline.string()));
    }
    std::ifstream in(report);
    // With exceptions off, a file that is missing or malformed comes back as a discarded value.
    const nlohmann::json json = nlohmann::json::parse(in, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        throw std::runtime_error(fmt::format("cannot read the report '{}'", report.string()));
    }
    try {
        // contains() goes first because operator[] on a const json must not be given a missing
        // key.
        if (json.contains("first_sale_seconds") && json["first_sale_seconds"].is_number()) {
            run.firstSaleSeconds = json["first_sale_seconds"].get<double>();
        }
        // value() falls back only when the key is absent; a value of the wrong type throws and is
        // rethrown below with the file's name.
        run.levelUpSeconds = json.value("level_up_seconds", std::vector<double>{});
        run.shopsTotal = json.value("shops_total", 0);
    } catch (const nlohmann::json::exception& error) {
        throw std::runtime_error(fmt::format("report '{}': {}", report.string(), error.what()));
    }
    return run;
}

const TimelineRow& RowAt(const std::vector<TimelineRow>& rows, double seconds) {
    // Finds the first row later than `seconds` and steps back one: with rows at 0, 60 and 120,
    // both 60 and 90 give the row at 60.
    const auto after = std::ranges::upper_bound(rows, seconds, {}, &TimelineRow::gameSeconds);
    return after == rows.begin() ? rows.front() : *(after - 1);
}

}  // namespace farmshop::lab
