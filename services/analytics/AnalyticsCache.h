#pragma once
// The stored event cache of one analytics back end: while the back end is not ready to send,
// the hub hands its events here; they are kept in the preference store in pages of at most ten,
// so they survive a restart, and sent page by page, one page a frame, once the back end is ready.
//
//   AnalyticsCache cache(orb, 0, store, runPersistent);   // made by the hub at registration
//   cache.CacheEvent("installation", parameters);         // orb not ready yet
//   // orb raises ReadyToSendEvents: after 1 s (plus the index), the pages go out in order
//
// Keys: "TesselAnalyticsCache_<Name>_<page>" holds a page, its events as JSON records
// {"Name": ..., "EventData": {...}} joined by U+0001; "TesselAnalyticsCache_<type>_Count" the
// index of the page written last. A new run goes on with the page stored last: a page with room
// is read back and filled further, a full one is followed by a new one, and whatever an earlier
// run left is flushed as soon as the back end is ready. Past ten full pages events are dropped.
// Read back, whole numbers are 64-bit integers and other numbers doubles.
//
// Traps: the routine runner must outlive the cache's flush (the root's persistent runner does);
// the back end and the store must outlive the cache.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "services/analytics/IAnalytics.h"

namespace engine {
class PreferenceStore;
}

namespace farmshop {

class AnalyticsCache {
public:
    using RoutineRunner = std::function<void(engine::Routine)>;
    static constexpr int CacheCapacity = 10;
    static constexpr int PageCapacity = 10;
    static constexpr std::string_view CacheSaveKey = "TesselAnalyticsCache_";
    static constexpr char SavedEventsSeparator = '\x01';

    AnalyticsCache(IAnalytics& analyticsService, int serviceIndex, engine::PreferenceStore& store,
                   RoutineRunner runRoutine);
    ~AnalyticsCache();
    AnalyticsCache(const AnalyticsCache&) = delete;
    AnalyticsCache& operator=(const AnalyticsCache&) = delete;

    void CacheEvent(const std::string& name, const AnalyticsParameters& parameters);
    void FlushEvents();

private:
    struct Event {
        std::string name;
        AnalyticsParameters eventData;
    };

    std::string PageKey(int index) const;
    std::string CountKey() const;
    std::vector<Event> ReadPage(int index) const;
    void Save();
    engine::Routine Flush(int delay);

    IAnalytics& _analyticsService;
    int _serviceIndex;
    engine::PreferenceStore& _store;
    RoutineRunner _runRoutine;
    std::vector<Event> _cachedEvents;
    int _savedPagesCount = 0;
    bool _isSendingCachedEvents = false;
    engine::SubscriptionId _readySubscription = 0;
};

}  // namespace farmshop
