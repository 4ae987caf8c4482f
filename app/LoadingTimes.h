#pragma once
// When loading started and ended, for the run's report and the log. Lives as long as the run;
// the loader tells it both moments.
#include <optional>

namespace engine {
class Time;
}

namespace farmshop {

class LoadingTimes {
public:
    void StartLoading(const engine::Time& time);
    void LoadingEnd();
    // Real seconds from the start of loading to its end; empty while loading.
    std::optional<double> Seconds() const { return _seconds; }

private:
    const engine::Time* _time = nullptr;
    double _startRealTime = 0.0;
    std::optional<double> _seconds;
};

}  // namespace farmshop
