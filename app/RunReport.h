#pragma once
// The JSON report a run writes with --report, headless or in the window. Everything but the
// timings under "sim_ms_per_frame" and "wall_seconds" is a pure function of the options and the
// data folder (for a window run, of its --frames), so two identical runs give reports that
// differ only there.
#include <cstdint>
#include <filesystem>
#include <optional>

#include <nlohmann/json.hpp>

#include "app/FrameTimeHistogram.h"

namespace farmshop {

// The consent manager's combined answers: absent while not determined.
struct ConsentFigures {
    std::optional<bool> data;
    std::optional<bool> ads;
};

struct RunReport {
    std::uint64_t seed = 0;
    double gameSeconds = 0.0;
    std::int64_t frames = 0;
    // Game seconds from the start of loading to the game scene's hand-over; null when loading
    // never ended.
    std::optional<double> loadingSeconds;
    ConsentFigures consent;
    std::size_t warnings = 0;
    std::size_t errors = 0;
    FrameTimeHistogram frameTimes;
    double wallSeconds = 0.0;
    // Figures the game adds (session, shops, bot) in its own keys.
    nlohmann::ordered_json game = nlohmann::ordered_json::object();

    nlohmann::ordered_json ToJson() const;
};

// Writes the report; false (and an error line) when the file can't be written.
bool WriteReport(const RunReport& report, const std::filesystem::path& file);

}  // namespace farmshop
