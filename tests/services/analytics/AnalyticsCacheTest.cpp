/*
 * Checks how events logged before an analytics service is ready are kept in the preference store
 * and sent later. Tests register a fake service with the hub, log numbered events and read the
 * stored pages directly, then make the service ready and let frames run until the pages are
 * flushed. Restart stands for a new run over the same store.
 */
#include "services/analytics/AnalyticsCache.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "tests/services/analytics/AnalyticsFixture.h"

namespace farmshop {
namespace {

using AnalyticsCacheTest = AnalyticsFixture;

constexpr const char* kPage0 = "TesselAnalyticsCache_ORB_0";
constexpr const char* kPage1 = "TesselAnalyticsCache_ORB_1";
// Holds the index of the last page, not the number of pages: 11 events fill page 0 and start page
// 1, so it reads 1.
constexpr const char* kCount = "TesselAnalyticsCache_Tests.ORB_Count";

void LogNumbered(TesselAnalytics& hub, int from, int to) {
    for (int i = from; i < to; ++i) {
        hub.LogEvent("e" + std::to_string(i), {{"i", std::int32_t{i}}, {"f", 0.5}});
    }
}

std::vector<std::string> Numbered(int from, int to) {
    std::vector<std::string> names;
    for (int i = from; i < to; ++i) {
        names.push_back("e" + std::to_string(i));
    }
    return names;
}

TEST_F(AnalyticsCacheTest, AServiceReadyFromTheStartNeverCaches) {
    FakeAnalytics& orb = Backend({.name = "ORB"});
    hub->RegisterAnalytics(orb);
    LogNumbered(*hub, 0, 3);
    EXPECT_EQ(orb.sent.size(), 3u);
    EXPECT_FALSE(store->HasKey(kPage0));
    EXPECT_FALSE(store->HasKey(kCount));
}

TEST_F(AnalyticsCacheTest, FillsPagesOfTenAndFlushesThemInOrderOnePageAFrame) {
    FakeAnalytics& orb = Backend({.name = "ORB", .ready = false});
    hub->RegisterAnalytics(orb);
    LogNumbered(*hub, 0, 11);
    const std::string page0 = store->GetString(kPage0);
    // Ten events on a page are joined by nine separators; the eleventh, e10, opens the next page.
    EXPECT_EQ(std::count(page0.begin(), page0.end(), AnalyticsCache::SavedEventsSeparator), 9);
    EXPECT_NE(store->GetString(kPage1).find("\"Name\":\"e10\""), std::string::npos);
    EXPECT_EQ(store->GetInt(kCount, -1), 1);

    orb.BecomeReady();
    Seconds(0.75);  // the flush waits a second first
    EXPECT_TRUE(orb.sent.empty());
    // The exact frame on which the wait ends is left open. The loop stops at the first frame that
    // sends something, so the checks after it can follow the flush page by page.
    for (int frame = 0; frame < 8 && orb.sent.empty(); ++frame) {
        world->Tick(kFrame);
    }
    EXPECT_EQ(orb.SentNames(), Numbered(0, 10));
    world->Tick(kFrame);
    EXPECT_EQ(orb.SentNames(), Numbered(0, 11));
    // Read back, a whole number is a 64-bit integer and a fraction a double.
    EXPECT_EQ(orb.sent[0].parameters, (AnalyticsParameters{{"f", 0.5}, {"i", std::int64_t{0}}}));
    world->Tick(kFrame);
    EXPECT_FALSE(store->HasKey(kPage0));
    EXPECT_FALSE(store->HasKey(kPage1));
    EXPECT_FALSE(store->HasKey(kCount));
}

TEST_F(AnalyticsCacheTest, DropsEventsPastTenFullPages) {
    FakeAnalytics& orb = Backend({.name = "ORB", .ready = false});
    hub->RegisterAnalytics(orb);
    LogNumbered(*hub, 0, 105);
    // Ten pages of ten hold e0 to e99, so the last index is 9 and the final five events, e100 to
    // e104, are lost. The oldest events are the ones kept.
    EXPECT_EQ(store->GetInt(kCount), 9);
    EXPECT_FALSE(store->HasKey("TesselAnalyticsCache_ORB_10"));
    orb.BecomeReady();
    Seconds(10);
    EXPECT_EQ(orb.SentNames(), Numbered(0, 100));
}

TEST_F(AnalyticsCacheTest, ANewRunFillsTheLastPageFurtherAndFlushesWhatTheLastOneLeft) {
    FakeAnalytics& first = Backend({.name = "ORB", .ready = false});
    hub->RegisterAnalytics(first);
    LogNumbered(*hub, 0, 13);
    store->Save();

    Restart();
    FakeAnalytics& second = Backend({.name = "ORB", .ready = false});
    hub->RegisterAnalytics(second);
    // The first run left e10 to e12 on page 1, and e13 joins them there. The flush must send both
    // runs' events in the order they were logged.
    LogNumbered(*hub, 13, 14);
    second.BecomeReady();
    Seconds(5);
    EXPECT_EQ(second.SentNames(), Numbered(0, 14));

    Restart();  // nothing cached this run, but nothing is left over either
    FakeAnalytics& third = Backend({.name = "ORB"});
    hub->RegisterAnalytics(third);
    Seconds(5);
    EXPECT_TRUE(third.sent.empty());
}

TEST_F(AnalyticsCacheTest, ADamagedStoredEventIsSkippedAndTheRestSent) {
    store->SetString(kPage0, std::string("{\"Name\":\"kept\",\"EventData\":{}}") +
                                 AnalyticsCache::SavedEventsSeparator + "not json");
    // Index 0 announces one stored page. The service is ready at once, yet this leftover page must
    // still be flushed.
    store->SetInt(kCount, 0);
    FakeAnalytics& orb = Backend({.name = "ORB"});
    hub->RegisterAnalytics(orb);
    Seconds(3);
    EXPECT_EQ(orb.SentNames(), std::vector<std::string>{"kept"});
}

}  // namespace
}  // namespace farmshop
