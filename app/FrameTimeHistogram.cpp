#include "app/FrameTimeHistogram.h"

#include <algorithm>
#include <cmath>

namespace farmshop {
namespace {

constexpr double kFirstEdgeMilliseconds = 0.001;
constexpr double kGrowth = 1.01;

using Edges = std::array<double, FrameTimeHistogram::BucketCount + 1>;

// Bucket i holds [edges[i], edges[i + 1]). A search of one table places a time and reports its
// bucket, so no rounding of a logarithm can put a time in a bucket whose top is below it.
const Edges& BucketEdges() {
    static const Edges edges = [] {
        Edges table{};
        for (std::size_t i = 0; i < table.size(); ++i) {
            table[i] = kFirstEdgeMilliseconds * std::pow(kGrowth, static_cast<double>(i));
        }
        return table;
    }();
    return edges;
}

std::size_t BucketOf(double milliseconds) {
    const Edges& edges = BucketEdges();
    const auto above = std::upper_bound(edges.begin(), edges.end(), milliseconds);
    const auto bucket = std::distance(edges.begin(), above) - 1;
    return static_cast<std::size_t>(
        std::clamp<std::ptrdiff_t>(bucket, 0, FrameTimeHistogram::BucketCount - 1));
}

}  // namespace

void FrameTimeHistogram::Add(double milliseconds) {
    ++_counts[BucketOf(milliseconds)];
    ++_count;
    _sum += milliseconds;
    _max = std::max(_max, milliseconds);
}

double FrameTimeHistogram::MeanMilliseconds() const {
    return _count > 0 ? _sum / static_cast<double>(_count) : 0.0;
}

// The frame at place count * 99 / 100 of the sorted times, counting from 0.
double FrameTimeHistogram::P99Milliseconds() const {
    if (_count == 0) {
        return 0.0;
    }
    const std::int64_t place = _count * 99 / 100;
    std::int64_t seen = 0;
    std::size_t bucket = 0;
    while (seen + _counts[bucket] <= place) {
        seen += _counts[bucket];
        ++bucket;
    }
    if (bucket + 1 == _counts.size()) {
        return _max;
    }
    return std::min(BucketEdges()[bucket + 1], _max);
}

}  // namespace farmshop
