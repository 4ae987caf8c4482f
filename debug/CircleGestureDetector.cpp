/*
 * Turns the first touch into at most one circle event per stroke. Update passes each held position
 * to Sample, which adds up the turning angle and, at a full turn in either direction, has
 * SampleBounds and IsCircle judge the stored points before Reset clears them. Success is only
 * remembered in _isCircleDetected, which Reset leaves alone; OnReleased raises the event once the
 * touch ends or is cancelled.
 */
#include "debug/CircleGestureDetector.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/World.h"
#include "engine/input/Input.h"

namespace farmshop {
namespace {

constexpr float kFullTurn = 360.0f;
constexpr float kMinimumSweep = 270.0f;  // of the samples around their centre
constexpr int kMinimumLastIndex = 10;
constexpr float kMinimumSizeOfScreen = 0.15f;  // of the screen's smaller side, each way
constexpr float kMinimumAspect = 2.0f / 3.0f;
constexpr float kMaximumAspect = 1.5f;
constexpr float kInnerRadius = 0.5f;  // of the expected radius
constexpr float kOuterRadius = 1.4f;

// Degrees from s to t, positive counterclockwise; 0 when either has no length.
float SignedAngle(glm::vec2 s, glm::vec2 t) {
    const float lengths = glm::length(s) * glm::length(t);
    // A pointer that rests between two frames gives a step of no length, which has no direction
    // and would mean a division by zero below.
    if (lengths < 1e-15f) {
        return 0.0f;
    }
    // Rounding can push the quotient just past 1, where acos returns NaN and would spoil the
    // running sum.
    const float cosine = std::clamp(glm::dot(s, t) / lengths, -1.0f, 1.0f);
    const float angle = glm::degrees(std::acos(cosine));
    // The sign of the cross product gives the direction: from (1, 0) to (0, 1) it is 1, hence +90
    // degrees.
    return s.x * t.y - s.y * t.x >= 0.0f ? angle : -angle;
}

}  // namespace

void CircleGestureDetector::Update() {
    const engine::Input& input = GetWorld().Module<engine::Input>();
    if (input.TouchCount() == 0) {
        return;
    }
    const engine::Touch& pointer = input.GetTouch(0);
    if (pointer.phase == engine::TouchPhase::Ended ||
        pointer.phase == engine::TouchPhase::Canceled) {
        OnReleased();
    } else {
        Sample(pointer.position);
    }
}

void CircleGestureDetector::Sample(glm::vec2 position) {
    const int index = _currentTouchPositionIndex;
    _touchPositions[index] = position;
    // A turning angle lies between two steps, so it takes three points; the samples at 0 and 1 are
    // only stored.
    if (index > 1) {
        const glm::vec2 s = _touchPositions[index - 1] - _touchPositions[index - 2];
        const glm::vec2 t = position - _touchPositions[index - 1];
        _totalAngle += SignedAngle(s, t);
        if (std::abs(_totalAngle) >= kFullTurn) {
            // The index still points at the sample just stored, so both checks read from 0 up to
            // and including it; advancing it first would take in a slot this stroke has not just
            // written.
            if (IsCircle(SampleBounds())) {
                _isCircleDetected = true;
            }
            Reset();
            return;
        }
    }
    _currentTouchPositionIndex = (index + 1) % kSampleCount;
}

void CircleGestureDetector::OnReleased() {
    if (_isCircleDetected) {
        _isCircleDetected = false;
        CircleGestureDetected.Raise();
    }
    Reset();
}

CircleGestureDetector::Bounds CircleGestureDetector::SampleBounds() const {
    int minX = std::numeric_limits<int>::max();
    int minY = std::numeric_limits<int>::max();
    int maxX = 0;
    int maxY = 0;
    for (int i = 0; i <= _currentTouchPositionIndex; ++i) {
        const int x = static_cast<int>(_touchPositions[i].x);
        const int y = static_cast<int>(_touchPositions[i].y);
        minX = std::min(minX, x);
        minY = std::min(minY, y);
        maxX = std::max(maxX, x);
        maxY = std::max(maxY, y);
    }
    return {.minX = minX, .minY = minY, .width = maxX - minX, .height = maxY - minY};
}

bool CircleGestureDetector::IsCircle(const Bounds& bounds) const {
    const int last = _currentTouchPositionIndex;
    if (last < kMinimumLastIndex) {
        return false;
    }
    const engine::Screen& screen = GetWorld().GetScreen();
    const float minimumSize =
        kMinimumSizeOfScreen * static_cast<float>(std::min(screen.width, screen.height));
    const auto width = static_cast<float>(bounds.width);
    const auto height = static_cast<float>(bounds.height);
    if (width <= minimumSize || height <= minimumSize) {
        return false;
    }
    // Both sides are above minimumSize here, so height is not zero.
    if (const float aspect = width / height; aspect < kMinimumAspect || aspect > kMaximumAspect) {
        return false;
    }
    const glm::vec2 centre(static_cast<float>(bounds.minX) + width / 2.0f,
                           static_cast<float>(bounds.minY) + height / 2.0f);
    // The mean of half the width and half the height: 200 by 240 gives 110, so each sample must
    // lie 55 to 154 from the centre.
    const float radius = (width + height) * 0.25f;
    for (int i = 0; i <= last; ++i) {
        const float distance = glm::distance(_touchPositions[i], centre);
        if (distance < kInnerRadius * radius || distance > kOuterRadius * radius) {
            return false;
        }
    }
    // Signed angles cancel out, so a stroke that goes back and forth around the centre adds up to
    // little.
    float sweep = 0.0f;
    for (int i = 0; i < last; ++i) {
        sweep += SignedAngle(centre - _touchPositions[i], centre - _touchPositions[i + 1]);
    }
    return std::abs(sweep) >= kMinimumSweep;
}

void CircleGestureDetector::Reset() {
    _currentTouchPositionIndex = 0;
    _totalAngle = 0.0f;
    _touchPositions.fill(glm::vec2(0.0f));
}

}  // namespace farmshop
