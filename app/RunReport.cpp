/*
 * Turns one run's figures into a JSON object and saves it as indented text. WriteReport calls
 * ToJson, and the ordered object keeps its keys in the order they are first set there.
 */
#include "app/RunReport.h"

#include <fstream>

#include "engine/core/Log.h"

namespace farmshop {
namespace {

nlohmann::ordered_json FrameTimings(const FrameTimeHistogram& times) {
    nlohmann::ordered_json timings;
    timings["mean"] = times.MeanMilliseconds();
    timings["p99"] = times.P99Milliseconds();
    timings["max"] = times.MaxMilliseconds();
    return timings;
}

}  // namespace

nlohmann::ordered_json RunReport::ToJson() const {
    nlohmann::ordered_json json;
    json["seed"] = seed;
    json["game_seconds"] = gameSeconds;
    json["frames"] = frames;
    json["loading_seconds"] = loadingSeconds ? nlohmann::ordered_json(*loadingSeconds) : nullptr;
    const auto answer = [](std::optional<bool> value) {
        return value ? nlohmann::ordered_json(*value) : nlohmann::ordered_json(nullptr);
    };
    json["consent"] = {{"data", answer(consent.data)}, {"ads", answer(consent.ads)}};
    // A game key equal to one set above replaces that value in place, while "log" and the keys
    // after it overwrite a game key of the same name.
    for (const auto& [key, value] : game.items()) {
        json[key] = value;
    }
    json["log"] = {{"warnings", warnings}, {"errors", errors}};
    json["sim_ms_per_frame"] = FrameTimings(frameTimes);
    json["wall_seconds"] = wallSeconds;
    return json;
}

bool WriteReport(const RunReport& report, const std::filesystem::path& file) {
    std::ofstream out(file, std::ios::trunc);
    out << report.ToJson().dump(2) << '\n';
    // Closing flushes the buffered text, so a write that fails only at the end still shows in the
    // stream's state below.
    out.close();
    if (!out) {
        engine::Log::Error("Couldn't write the run report to '{}'", file.string());
        return false;
    }
    return true;
}

}  // namespace farmshop
