#pragma once
// The Pax SDK of this build: it keeps every event on the device, in the event store the root
// opens as analytics.sqlite in the data folder, with its typed values, session, user and time.
//
//   engine::EventStore store(folder / LocalPaxSdk::FileName);
//   LocalPaxSdk pax(store, options);            // the user id of the last run, or a new one
//   pax.LogEvent({{"name", std::string("installation")}, {"st1", std::string("launch")}});
//
// The user id (64 characters of 0-9 and a-z) is kept in the store, so it stays the same from run
// to run; each run starts a session of its own, and ResetSession starts another once the current
// one has seen no event for the minutes asked. Events go to the store's writer thread as they
// come, so whatever one frame logs reaches the disk together and the frame never waits for it.
// A store that cannot be used has logged why; the SDK works on without keeping anything.
//
// Traps: the store must outlive the SDK. Ids come from the device's random source, never from the
// game's seeded one, so a seeded run plays the same whatever the SDK draws.
#include <chrono>
#include <functional>
#include <string>
#include <string_view>

#include "services/analytics/IPaxSdk.h"

namespace farmshop {

class LocalPaxSdk final : public IPaxSdk {
public:
    using Clock = std::function<std::chrono::system_clock::time_point()>;
    static constexpr std::string_view FileName = "analytics.sqlite";
    static constexpr std::string_view Source = "pax";  // its events' source in the shared store
    static constexpr std::string_view UserIdSetting = "user_id";
    static constexpr std::string_view SensitiveDataSetting = "allow_sensitive_data";

    LocalPaxSdk(engine::EventStore& store, PaxOptions options,
                Clock clock = std::chrono::system_clock::now);

    bool Initialized() const override { return true; }
    std::string UserId() const override { return _userId; }
    std::string SessionId() const override { return _sessionId; }
    void LogEvent(const PaxParameters& parameters) override;
    void AllowSendSensitiveData(bool allowed) override;
    // A desktop has no device tracking consent to read again.
    void UpdateTrackingConsent() override {}
    void ResetSession(int minutes) override;
    void ResetState(const std::string& userId) override;
    // Events already leave for the writer as they come; nothing is held back here.
    void ForceSerialize() override {}

    const PaxOptions& Options() const { return _options; }

private:
    void StartSession();

    engine::EventStore& _store;
    PaxOptions _options;
    Clock _clock;
    std::string _userId;
    std::string _sessionId;
    std::chrono::system_clock::time_point _lastActivity;
};

}  // namespace farmshop
