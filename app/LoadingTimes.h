#pragma once
// How long loading took, for the run's report and the log: the loader tells it when loading
// starts and ends, and it times the span on the named timer "game_loading".
#include <optional>

namespace farmshop {

class LoadingTimes {
public:
    void StartLoading();
    void LoadingEnd();
    // Game seconds from the start of loading to its end (the sum of the steps, so a headless or
    // counted run reads the same every time); empty while loading.
    std::optional<double> Seconds() const { return _seconds; }

private:
    std::optional<double> _seconds;
};

}  // namespace farmshop
