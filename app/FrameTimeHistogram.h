#pragma once
// How long a run's frames took, in a fixed number of buckets, so a run of any length keeps the
// same few kilobytes. The mean and the maximum are exact. The 99th percentile is the top of the
// bucket it falls in, never below the true one and at most 1% above it: the buckets grow by 1%
// from 1 µs (quicker frames share the first bucket, so there the resolution is 1 µs) to about
// 10 s, and a percentile past that is given as the maximum.
#include <array>
#include <cstdint>

namespace farmshop {

class FrameTimeHistogram {
public:
    static constexpr int BucketCount = 1620;  // 1.01^1620 is about 10^7: 1 µs to 10 s

    void Add(double milliseconds);

    std::int64_t Count() const { return _count; }
    // Each 0 while nothing was added.
    double MeanMilliseconds() const;
    double MaxMilliseconds() const { return _max; }
    double P99Milliseconds() const;

private:
    std::array<std::int64_t, BucketCount> _counts{};
    std::int64_t _count = 0;
    double _sum = 0.0;
    double _max = 0.0;
};

}  // namespace farmshop
