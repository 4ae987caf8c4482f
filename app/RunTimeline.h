#pragma once
// The run's progress sampled every few game seconds for --timeline, one CSV row a sample: what a
// balance designer plots over a run (level, wallet, shops built, sales). Tick() runs once a frame
// after the world's and costs one comparison between samples; Finish() adds the last frame's row,
// so the file ends with the figures the report gives. The first row is the first frame of the
// initialised session (before it the wallet and the level are not read yet), the rest fall on
// whole intervals.
#include <filesystem>
#include <iosfwd>
#include <vector>

namespace engine {
class World;
}

namespace farmshop {

class SessionTally;

struct TimelineSample {
    double gameSeconds = 0.0;
    int level = 0;
    int cash = 0;
    int gems = 0;
    int shopsBuilt = 0;
    int itemsSold = 0;
    int customersServed = 0;
};

// The CSV the balance lab reads: a header row, then one row per sample.
void WriteTimelineCsv(std::ostream& out, const std::vector<TimelineSample>& samples);

class RunTimeline {
public:
    RunTimeline(engine::World& world, const SessionTally& tally, double intervalSeconds);

    void Tick();
    void Finish();
    const std::vector<TimelineSample>& Samples() const { return _samples; }
    // False (and an error line) when the file can't be written.
    bool Write(const std::filesystem::path& file) const;

private:
    void TakeSample();

    engine::World& _world;
    const SessionTally& _tally;
    double _intervalSeconds;
    double _nextSeconds = 0.0;
    std::vector<TimelineSample> _samples;
};

}  // namespace farmshop
