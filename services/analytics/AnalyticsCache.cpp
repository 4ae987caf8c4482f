/*
 * Keeps analytics events as pages of JSON text in the preference store and replays them to the
 * back end later. CacheEvent appends to the page held in _cachedEvents, and Save rewrites that
 * whole page under the index _savedPagesCount. FlushEvents starts the Flush routine, which reads
 * the pages back through ReadPage, sends their events and deletes them. Both paths share those two
 * members, and _isSendingCachedEvents keeps a second routine from starting while one runs.
 */
#include "services/analytics/AnalyticsCache.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/storage/PreferenceStore.h"

namespace farmshop {
namespace {

nlohmann::json ValueToJson(const AnalyticsValue& value) {
    return std::visit(
        [](const auto& held) -> nlohmann::json {
            if constexpr (std::is_same_v<std::decay_t<decltype(held)>, std::monostate>) {
                return nullptr;
            } else {
                return held;
            }
        },
        value);
}

AnalyticsValue ValueFromJson(const nlohmann::json& json) {
    if (json.is_boolean()) {
        return json.get<bool>();
    }
    // The unsigned test must come before the integer one, because nlohmann's is_number_integer is
    // also true for unsigned numbers. Values up to INT64_MAX become signed, so a stored 5 returns
    // as a signed 5, while larger ones stay unsigned.
    if (json.is_number_unsigned()) {
        const auto number = json.get<std::uint64_t>();
        return number <= static_cast<std::uint64_t>(INT64_MAX)
                   ? AnalyticsValue(static_cast<std::int64_t>(number))
                   : AnalyticsValue(number);
    }
    if (json.is_number_integer()) {
        return json.get<std::int64_t>();
    }
    if (json.is_number()) {
        return json.get<double>();
    }
    if (json.is_string()) {
        return json.get<std::string>();
    }
    return std::monostate{};
}

}  // namespace

// CountKey runs during initialisation and uses _analyticsService, so that member must stay
// declared before _savedPagesCount.
AnalyticsCache::AnalyticsCache(IAnalytics& analyticsService, int serviceIndex,
                               engine::PreferenceStore& store, RoutineRunner runRoutine)
    : _analyticsService(analyticsService),
      _serviceIndex(serviceIndex),
      _store(store),
      _runRoutine(std::move(runRoutine)),
      _savedPagesCount(store.GetInt(CountKey(), 0)) {
    // The page stored last goes on filling where it has room, so a new run's first save keeps
    // the events an earlier run left on it.
    _cachedEvents = ReadPage(_savedPagesCount);
    // Save stores the index before stepping past a full page, so after a run that ended with ten
    // events on page 3 the index read is 3, and filling starts at page 4.
    if (static_cast<int>(_cachedEvents.size()) >= PageCapacity) {
        _cachedEvents.clear();
        ++_savedPagesCount;
    }
    if (_analyticsService.IsInitialized()) {
        FlushEvents();
    } else {
        _readySubscription =
            _analyticsService.ReadyToSendEvents.Subscribe([this] { FlushEvents(); });
    }
}

AnalyticsCache::~AnalyticsCache() {
    if (_readySubscription != 0) {
        _analyticsService.ReadyToSendEvents.Unsubscribe(_readySubscription);
    }
}

void AnalyticsCache::CacheEvent(const std::string& name, const AnalyticsParameters& parameters) {
    // Pages 0 to 9 may fill, 100 events in all; once the index reaches 10, new events are dropped.
    if (_savedPagesCount > CacheCapacity - 1) {
        return;
    }
    _cachedEvents.push_back({name, parameters});
    Save();
}

void AnalyticsCache::FlushEvents() {
    // An empty _cachedEvents does not prove an empty store, since Save clears it after filling a
    // page; the count key tells the two cases apart.
    const bool nothingHeld = _cachedEvents.empty() && !_store.HasKey(CountKey());
    if (_isSendingCachedEvents || nothingHeld || !_analyticsService.IsReadyToSendEvents()) {
        return;
    }
    _isSendingCachedEvents = true;
    _runRoutine(Flush(_serviceIndex));
}

std::string AnalyticsCache::PageKey(int index) const {
    return std::string(CacheSaveKey) + _analyticsService.Name() + "_" + std::to_string(index);
}

std::string AnalyticsCache::CountKey() const {
    return std::string(CacheSaveKey) + _analyticsService.QualifiedTypeName() + "_Count";
}

std::vector<AnalyticsCache::Event> AnalyticsCache::ReadPage(int index) const {
    std::vector<Event> events;
    const std::string text = _store.GetString(PageKey(index));
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find(SavedEventsSeparator, start);
        end = end == std::string::npos ? text.size() : end;
        // With exceptions off, unreadable text parses to a discarded value, which fails is_object,
        // so one bad record costs only itself.
        const auto json = nlohmann::json::parse(text.substr(start, end - start), nullptr, false);
        // Moves on before the checks so that continue cannot loop on the same record; after the
        // last one, start passes text.size() and the loop ends.
        start = end + 1;
        if (!json.is_object() || !json.value("Name", nlohmann::json()).is_string() ||
            !json.value("EventData", nlohmann::json()).is_object()) {
            engine::Log::Warning("A damaged event in '{}' is dropped", PageKey(index));
            continue;
        }
        Event event{json["Name"].get<std::string>(), {}};
        for (const auto& [key, value] : json["EventData"].items()) {
            event.eventData[key] = ValueFromJson(value);
        }
        events.push_back(std::move(event));
    }
    return events;
}

void AnalyticsCache::Save() {
    if (_cachedEvents.empty()) {
        return;
    }
    std::string text;
    for (const Event& event : _cachedEvents) {
        nlohmann::json data = nlohmann::json::object();
        for (const auto& [key, value] : event.eventData) {
            data[key] = ValueToJson(value);
        }
        if (!text.empty()) {
            text += SavedEventsSeparator;
        }
        // dump escapes control characters inside strings, so the separator cannot occur within a
        // record.
        text += nlohmann::json{{"Name", event.name}, {"EventData", data}}.dump();
    }
    _store.SetString(PageKey(_savedPagesCount), text);
    _store.SetInt(CountKey(), _savedPagesCount);
    _store.SaveInBackground();
    if (static_cast<int>(_cachedEvents.size()) >= PageCapacity) {
        _cachedEvents.clear();
        ++_savedPagesCount;
    }
}

engine::Routine AnalyticsCache::Flush(int delay) {
    // Index 0 waits 1 second and index 2 waits 3, which spreads out the sending of several back
    // ends.
    co_await engine::WaitForSecondsRealtime(delay + 1.0);
    Save();
    co_await engine::NextFrame();
    // The bound is an index, so it is included: with 2, pages 0, 1 and 2 are read.
    for (int index = 0; index <= _savedPagesCount; ++index) {
        std::vector<Event> events = ReadPage(index);
        if (events.empty()) {
            _store.DeleteKey(PageKey(index));  // a page left empty or damaged
            continue;
        }
        for (Event& event : events) {
            _analyticsService.SendEvent(event.name, event.eventData);
        }
        _store.DeleteKey(PageKey(index));
        co_await engine::NextFrame();
    }
    _savedPagesCount = 0;
    _cachedEvents.clear();
    _store.DeleteKey(CountKey());
    _store.SaveInBackground();  // else the next run would send the pages again
    _isSendingCachedEvents = false;
}

}  // namespace farmshop
