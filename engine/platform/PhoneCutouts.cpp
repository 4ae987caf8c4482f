#include "engine/platform/PhoneCutouts.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// A notched phone, in points.
constexpr float kShortSide = 375.0f;
constexpr float kNotchInset = 44.0f;
constexpr float kHomeInset = 34.0f;
constexpr float kCornerRadius = 39.0f;
constexpr float kNotchLength = 209.0f;  // along the edge it sits on
constexpr float kNotchDepth = 30.0f;
constexpr float kNotchRadius = 20.0f;
constexpr float kIndicatorLength = 134.0f;
constexpr float kIndicatorThickness = 5.0f;
constexpr float kIndicatorGap = 8.0f;

// How far a quarter circle of `radius` stands in from its edge at `depth` from its corner.
float CurveWidth(float radius, float depth) {
    const float fromCentre = radius - depth;
    return radius - std::sqrt(std::max(0.0f, radius * radius - fromCentre * fromCentre));
}

// The rows, `row` pixels each, between a corner of `radius` and its curve, stacked from the
// corner inward; `place` turns (depth from the corner, row height, width) into a rectangle.
template <class Place>
void AddCurve(std::vector<ScreenRect>& rects, float radius, float row, Place place) {
    for (float depth = 0.0f; depth < radius; depth += row) {
        const float height = std::min(row, radius - depth);
        const float width = CurveWidth(radius, depth + height * 0.5f);
        if (width > 0.0f) {
            rects.push_back(place(depth, height, width));
        }
    }
}

void AddScreenCorners(std::vector<ScreenRect>& rects, float width, float height, float radius,
                      float row) {
    AddCurve(rects, radius, row, [&](float depth, float rowHeight, float across) {
        return ScreenRect{0.0f, height - depth - rowHeight, across, rowHeight};
    });
    AddCurve(rects, radius, row, [&](float depth, float rowHeight, float across) {
        return ScreenRect{width - across, height - depth - rowHeight, across, rowHeight};
    });
    AddCurve(rects, radius, row, [&](float depth, float rowHeight, float across) {
        return ScreenRect{0.0f, depth, across, rowHeight};
    });
    AddCurve(rects, radius, row, [&](float depth, float rowHeight, float across) {
        return ScreenRect{width - across, depth, across, rowHeight};
    });
}

// The notch hangs from the top edge: a bar whose two lower corners are rounded.
void AddTopNotch(std::vector<ScreenRect>& rects, float width, float height, float scale,
                 float row) {
    const float length = kNotchLength * scale;
    const float depth = kNotchDepth * scale;
    const float radius = kNotchRadius * scale;
    const float left = (width - length) * 0.5f;
    rects.push_back({left, height - depth + radius, length, depth - radius});
    AddCurve(rects, radius, row, [&](float fromBottom, float rowHeight, float in) {
        return ScreenRect{left + in, height - depth + fromBottom, length - 2.0f * in, rowHeight};
    });
}

// The same notch on the left edge, its two right-hand corners rounded.
void AddLeftNotch(std::vector<ScreenRect>& rects, float height, float scale, float row) {
    const float length = kNotchLength * scale;
    const float depth = kNotchDepth * scale;
    const float radius = kNotchRadius * scale;
    const float bottom = (height - length) * 0.5f;
    rects.push_back({0.0f, bottom, depth - radius, length});
    AddCurve(rects, radius, row, [&](float fromRight, float rowWidth, float in) {
        return ScreenRect{depth - fromRight - rowWidth, bottom + in, rowWidth, length - 2.0f * in};
    });
}

}  // namespace

PhoneCutouts SimulatePhoneCutouts(int width, int height) {
    const auto w = static_cast<float>(width);
    const auto h = static_cast<float>(height);
    const bool upright = height >= width;
    const float scale = std::min(w, h) / kShortSide;
    // Each row costs the window a fill a frame; steps of two pixels still read as a curve.
    const float row = std::max(2.0f, std::round(scale));
    PhoneCutouts cutouts;
    const float home = kHomeInset * scale;
    const float notch = kNotchInset * scale;
    AddScreenCorners(cutouts.covered, w, h, kCornerRadius * scale, row);
    if (upright) {
        cutouts.safeArea = {0.0f, home, w, std::max(0.0f, h - home - notch)};
        AddTopNotch(cutouts.covered, w, h, scale, row);
    } else {
        cutouts.safeArea = {notch, home, std::max(0.0f, w - notch), std::max(0.0f, h - home)};
        AddLeftNotch(cutouts.covered, h, scale, row);
    }
    const float length = kIndicatorLength * scale;
    cutouts.homeIndicator = {(w - length) * 0.5f, kIndicatorGap * scale, length,
                             kIndicatorThickness * scale};
    return cutouts;
}

}  // namespace engine
