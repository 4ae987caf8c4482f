#pragma once
// Frame time as the world's main loop sees it.
//
// DeltaTime() is the last frame's step scaled by TimeScale(); UnscaledDeltaTime() ignores the
// scale. GameTime() sums the scaled steps, UnscaledTime() the unscaled ones. RealTime() comes from
// the world's real clock; by default it is the unscaled time, so a fixed-step headless run stays
// deterministic, and a window front end installs the wall clock. Steps longer than
// MaximumDeltaTime() are clamped, so a stall does not teleport the simulation.
#include <cstdint>
#include <functional>

namespace engine {

class Time {
public:
    float DeltaTime() const { return _deltaTime; }
    float UnscaledDeltaTime() const { return _unscaledDeltaTime; }
    float TimeScale() const { return _timeScale; }
    void SetTimeScale(float scale) { _timeScale = scale < 0.0f ? 0.0f : scale; }
    double GameTime() const { return _gameTime; }
    double UnscaledTime() const { return _unscaledTime; }
    double RealTime() const { return _realClock ? _realClock() : _unscaledTime; }
    std::int64_t FrameCount() const { return _frameCount; }
    float FixedDeltaTime() const { return _fixedDeltaTime; }
    void SetFixedDeltaTime(float step) { _fixedDeltaTime = step; }
    float MaximumDeltaTime() const { return _maximumDeltaTime; }
    void SetMaximumDeltaTime(float step) { _maximumDeltaTime = step; }
    void SetRealClock(std::function<double()> clock) { _realClock = std::move(clock); }

    // Starts a new frame of the given unscaled length; called by the world's main loop.
    void BeginFrame(float unscaledStep) {
        if (unscaledStep > _maximumDeltaTime) {
            unscaledStep = _maximumDeltaTime;
        }
        if (unscaledStep < 0.0f) {
            unscaledStep = 0.0f;
        }
        _unscaledDeltaTime = unscaledStep;
        _deltaTime = unscaledStep * _timeScale;
        _unscaledTime += unscaledStep;
        _gameTime += _deltaTime;
        ++_frameCount;
    }

private:
    float _deltaTime = 0.0f;
    float _unscaledDeltaTime = 0.0f;
    float _timeScale = 1.0f;
    float _fixedDeltaTime = 0.02f;
    float _maximumDeltaTime = 1.0f / 3.0f;
    double _gameTime = 0.0;
    double _unscaledTime = 0.0;
    std::int64_t _frameCount = 0;
    std::function<double()> _realClock;
};

}  // namespace engine
