#pragma once
// Recognises a full circle drawn with the primary pointer (the first touch; a mouse drag in the
// window is one) and raises CircleGestureDetected when the pointer is lifted: a hidden way to open
// developer tools on a phone.
//
//   auto& detector = object.AddComponent<CircleGestureDetector>();
//   detector.CircleGestureDetected.Subscribe([&] { overlay.ToggleOverlay(); });
//
// Each held frame samples the pointer into a ring of 120 positions and sums the stroke's turning
// angle; once it reaches a full turn the samples are checked for a circle (enough samples, big
// enough for the screen, about as wide as high, every sample near one radius, sweeping at least
// three quarters around its centre) and the stroke starts over. Traps: one circle per stroke at
// most is reported, however many are drawn before lifting; a stroke is judged in screen pixels,
// so the size test follows the screen's smaller side.
#include <array>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace farmshop {

class CircleGestureDetector : public engine::Component {
public:
    static constexpr int kSampleCount = 120;

    engine::Event<> CircleGestureDetected;

protected:
    void Update() override;

private:
    struct Bounds {
        int minX = 0;
        int minY = 0;
        int width = 0;
        int height = 0;
    };

    void Sample(glm::vec2 position);
    void OnReleased();
    Bounds SampleBounds() const;
    bool IsCircle(const Bounds& bounds) const;
    void Reset();

    std::array<glm::vec2, kSampleCount> _touchPositions{};
    int _currentTouchPositionIndex = 0;
    float _totalAngle = 0.0f;
    bool _isCircleDetected = false;
};

}  // namespace farmshop
