#include "app/LoadingTimes.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace farmshop {

void LoadingTimes::StartLoading(const engine::Time& time) {
    _time = &time;
    _startRealTime = time.RealTime();
    _seconds.reset();
}

void LoadingTimes::LoadingEnd() {
    if (_time == nullptr) {
        return;
    }
    _seconds = _time->RealTime() - _startRealTime;
    engine::Log::Info("Loading took {:.3f} s ({} frames)", *_seconds, _time->FrameCount());
}

}  // namespace farmshop
