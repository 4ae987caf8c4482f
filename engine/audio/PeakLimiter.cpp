#include "engine/audio/PeakLimiter.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// The attack reaches 99% of its way within the look-ahead, so the final clamp barely acts.
constexpr float kAttackTimeConstants = 5.0f;
// A step of a hundredth of a decibel at most, unheard.
constexpr float kSettled = 1e-3f;

float Coefficient(float timeConstants, float samples) {
    return 1.0f - std::exp(-timeConstants / std::max(samples, 1.0f));
}

}  // namespace

PeakLimiter::PeakLimiter(Settings settings, int sampleRate)
    : _settings(settings),
      _delay(std::max<std::size_t>(
                 1, static_cast<std::size_t>(settings.lookaheadSeconds * sampleRate)),
             0.0f),
      _delayNeeds(_delay.size(), 1.0f),
      _window(_delay.size() + 1) {
    _attack = Coefficient(kAttackTimeConstants, static_cast<float>(_delay.size()));
    _release = Coefficient(1.0f, settings.releaseSeconds * static_cast<float>(sampleRate));
}

float PeakLimiter::NeededGain(float sample) const {
    const float level = std::abs(sample);
    return level > _settings.ceiling ? _settings.ceiling / level : 1.0f;
}

float PeakLimiter::WindowGain(std::size_t at, float need) {
    const std::size_t capacity = _window.size();
    // Needs that left the window, and needs no lower than the new one, can never be the lowest.
    while (_windowSize > 0 && _window[_windowFront].at + _delay.size() < at) {
        _windowFront = (_windowFront + 1) % capacity;
        --_windowSize;
    }
    while (_windowSize > 0 && _window[(_windowFront + _windowSize - 1) % capacity].gain >= need) {
        --_windowSize;
    }
    _window[(_windowFront + _windowSize) % capacity] = {at, need};
    ++_windowSize;
    return _window[_windowFront].gain;
}

void PeakLimiter::Process(std::span<float> samples) {
    for (float& sample : samples) {
        const float need = NeededGain(sample);
        const float target = WindowGain(_position, need);
        _gain += (target - _gain) * (target < _gain ? _attack : _release);
        // Settles exactly, so that quiet sound after a loud one passes unchanged again.
        if (std::abs(target - _gain) < kSettled) {
            _gain = target;
        }
        const std::size_t slot = _position % _delay.size();
        const float leaving = _delay[slot];
        const float leavingNeed = _delayNeeds[slot];
        _delay[slot] = sample;
        _delayNeeds[slot] = need;
        // The clamp only catches the rounding of the division in NeededGain.
        sample = std::clamp(leaving * std::min(_gain, leavingNeed), -_settings.ceiling,
                            _settings.ceiling);
        ++_position;
    }
}

}  // namespace engine
