#include "game/ui/NumberRollUp.h"

#include <algorithm>
#include <cmath>

namespace farmshop {

void NumberRollUp::Snap(int value) {
    _from = value;
    _to = value;
    _shown = value;
    _elapsed = kSeconds;
}

void NumberRollUp::SetTarget(int value) {
    if (value == _to) {
        return;
    }
    _from = _shown;
    _to = value;
    _elapsed = 0.0f;
}

bool NumberRollUp::Advance(float seconds) {
    if (_shown == _to) {
        return false;
    }
    _elapsed = std::min(_elapsed + std::max(seconds, 0.0f), kSeconds);
    const double t = static_cast<double>(_elapsed / kSeconds);
    const double eased = 1.0 - (1.0 - t) * (1.0 - t);  // fast at first, settling on the value
    // In double: the distance between two ints may not fit an int.
    const double value = _from + (static_cast<double>(_to) - _from) * eased;
    const int shown = _elapsed >= kSeconds ? _to : static_cast<int>(std::lround(value));
    const bool changed = shown != _shown;
    _shown = shown;
    return changed;
}

}  // namespace farmshop
