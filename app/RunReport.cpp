#include "app/RunReport.h"

#include <algorithm>
#include <fstream>
#include <numeric>

#include "engine/core/Log.h"

namespace farmshop {
namespace {

nlohmann::ordered_json FrameTimings(std::vector<double> milliseconds) {
    nlohmann::ordered_json timings;
    if (milliseconds.empty()) {
        timings["mean"] = 0.0;
        timings["p99"] = 0.0;
        timings["max"] = 0.0;
        return timings;
    }
    const double sum = std::accumulate(milliseconds.begin(), milliseconds.end(), 0.0);
    const std::size_t p99 = (milliseconds.size() * 99) / 100;
    std::nth_element(milliseconds.begin(), milliseconds.begin() + static_cast<std::ptrdiff_t>(p99),
                     milliseconds.end());
    timings["mean"] = sum / static_cast<double>(milliseconds.size());
    timings["p99"] = milliseconds[p99];
    timings["max"] = *std::max_element(milliseconds.begin(), milliseconds.end());
    return timings;
}

}  // namespace

nlohmann::ordered_json RunReport::ToJson() const {
    nlohmann::ordered_json json;
    json["seed"] = seed;
    json["game_seconds"] = gameSeconds;
    json["frames"] = frames;
    for (const auto& [key, value] : game.items()) {
        json[key] = value;
    }
    json["log"] = {{"warnings", warnings}, {"errors", errors}};
    json["sim_ms_per_frame"] = FrameTimings(frameMilliseconds);
    json["wall_seconds"] = wallSeconds;
    return json;
}

bool WriteReport(const RunReport& report, const std::filesystem::path& file) {
    std::ofstream out(file, std::ios::trunc);
    out << report.ToJson().dump(2) << '\n';
    out.close();
    if (!out) {
        engine::Log::Error("Couldn't write the run report to '{}'", file.string());
        return false;
    }
    return true;
}

}  // namespace farmshop
