/*
 * Stands in for the attribution service by using the shared event store for both settings and
 * events. The constructor settles the device id, InitSDK remembers the receiver, and StartSDK
 * answers it with a fixed organic result in JSON. SendEvent works without either call, stamping
 * the event with the customer id set by then, or an empty one.
 */
#include "services/analytics/LocalAttributionSdk.h"

#include <nlohmann/json.hpp>
#include <random>

#include "engine/core/Log.h"
#include "engine/storage/EventStore.h"
#include "services/analytics/AppsFlyerTrackerCallbacks.h"

namespace farmshop {
namespace {

constexpr int kDeviceIdDigits = 19;

std::int64_t UnixMilliseconds(std::chrono::system_clock::time_point time) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(time.time_since_epoch()).count();
}

// The SDK's id form: the first launch's time in milliseconds, a dash and random digits.
std::string NewDeviceId(std::chrono::system_clock::time_point now) {
    // A clock at 1700000000000 ms gives "1700000000000-" and 19 digits, 33 characters in all.
    std::random_device device;
    std::uniform_int_distribution<int> digit(0, 9);
    std::string id = std::to_string(UnixMilliseconds(now)) + "-";
    for (int i = 0; i < kDeviceIdDigits; ++i) {
        id += static_cast<char>('0' + digit(device));
    }
    return id;
}

}  // namespace

LocalAttributionSdk::LocalAttributionSdk(engine::EventStore& store, Clock clock)
    : _store(store),
      _clock(std::move(clock)),
      _deviceId(store.Setting(std::string(DeviceIdSetting))) {
    // An empty setting means no id was stored yet. The new one is written back at once so that the
    // next run finds it; the time comes from _clock because the parameter has been moved from.
    if (_deviceId.empty()) {
        _deviceId = NewDeviceId(_clock());
        _store.SetSetting(std::string(DeviceIdSetting), _deviceId);
    }
}

void LocalAttributionSdk::InitSDK(const std::string& /*devKey*/,
                                  const std::optional<std::string>& /*appId*/,
                                  AppsFlyerTrackerCallbacks& receiver) {
    _receiver = &receiver;
}

void LocalAttributionSdk::StartSDK() {
    // Leaves before the launched mark is written, so a start without a receiver does not use up
    // the first launch.
    if (_receiver == nullptr) {
        return;
    }
    // Must be read before the mark is set, or "is_first_launch" would be false even on the first
    // run.
    const bool firstLaunch = _store.Setting(std::string(LaunchedSetting)).empty();
    _store.SetSetting(std::string(LaunchedSetting), "1");
    const nlohmann::json conversion = {{"af_status", "Organic"},
                                       {"af_message", "organic install"},
                                       {"is_first_launch", firstLaunch}};
    // Runs inside StartSDK, so the receiver has to be ready for the call before the start.
    _receiver->OnConversionDataSuccess(conversion.dump());
}

void LocalAttributionSdk::SendEvent(const std::string& eventName,
                                    const std::map<std::string, std::string>& eventValues) {
    engine::StoredEvent event{.name = eventName,
                              .values = {},
                              .sessionId = {},
                              .userId = _customerUserId,
                              .unixMilliseconds = UnixMilliseconds(_clock()),
                              .source = std::string(Source)};
    for (const auto& [key, value] : eventValues) {
        event.values.emplace_back(key, value);
    }
    if (_debug) {
        engine::Log::Info("[Attribution] Event '{}' for user '{}'", eventName, _customerUserId);
    }
    _store.Append(std::move(event));
}

}  // namespace farmshop
