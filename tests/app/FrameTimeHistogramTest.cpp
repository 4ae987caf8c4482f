#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "app/FrameTimeHistogram.h"

namespace farmshop {
namespace {

// What the report gave when it kept every frame: the time at place count * 99 / 100 of the
// sorted times.
double SortedP99(std::vector<double> times) {
    std::sort(times.begin(), times.end());
    return times[times.size() * 99 / 100];
}

FrameTimeHistogram Of(const std::vector<double>& times) {
    FrameTimeHistogram histogram;
    for (double time : times) {
        histogram.Add(time);
    }
    return histogram;
}

TEST(FrameTimeHistogram, NothingAddedReadsAsZero) {
    const FrameTimeHistogram histogram;
    EXPECT_EQ(histogram.MeanMilliseconds(), 0.0);
    EXPECT_EQ(histogram.P99Milliseconds(), 0.0);
    EXPECT_EQ(histogram.MaxMilliseconds(), 0.0);
}

TEST(FrameTimeHistogram, MeanAndMaxAreExactAndP99IsWithinOnePercentAbove) {
    std::vector<double> ramp;  // 1 ms to 1000 ms, shuffled by a fixed stride
    for (int i = 0; i < 1000; ++i) {
        ramp.push_back(1.0 + (i * 389) % 1000);
    }
    std::vector<double> spikes(990, 2.0);  // steady frames and a few long ones
    spikes.insert(spikes.end(), {50.0, 51.0, 52.0, 53.0, 54.0, 55.0, 56.0, 57.0, 58.0, 400.0});
    const std::vector<double> tiny = {0.0001, 0.0002, 0.0005, 0.0009};
    const std::vector<double> one = {16.7};
    const std::vector<double> huge = {1.0, 2.0, 3.0e4, 5.0e4};  // past the last bucket

    for (const std::vector<double>& times : {ramp, spikes, tiny, one, huge}) {
        SCOPED_TRACE(times.size());
        const FrameTimeHistogram histogram = Of(times);
        double sum = 0.0;
        for (double time : times) {
            sum += time;
        }
        EXPECT_EQ(histogram.Count(), static_cast<std::int64_t>(times.size()));
        EXPECT_DOUBLE_EQ(histogram.MeanMilliseconds(), sum / static_cast<double>(times.size()));
        EXPECT_EQ(histogram.MaxMilliseconds(), *std::max_element(times.begin(), times.end()));
        const double truth = SortedP99(times);
        EXPECT_GE(histogram.P99Milliseconds(), truth);
        EXPECT_LE(histogram.P99Milliseconds(), std::max(truth * 1.01, 0.00101));
    }
}

TEST(FrameTimeHistogram, P99IsTheTopOfItsBucketButNeverPastTheMax) {
    // 99 frames of 1 ms and one of 10 ms: the place is 99, the 10 ms frame.
    std::vector<double> times(99, 1.0);
    times.push_back(10.0);
    EXPECT_EQ(Of(times).P99Milliseconds(), 10.0);
    // All the same: the bucket's top would be above every frame.
    EXPECT_EQ(Of(std::vector<double>(500, 4.0)).P99Milliseconds(), 4.0);
}

}  // namespace
}  // namespace farmshop
