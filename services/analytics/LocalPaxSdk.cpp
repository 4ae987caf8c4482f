/*
 * Keeps a user id and a session id and stamps both on each event it appends to the store.
 * Construction, ResetState and an idle ResetSession all go through StartSession, so the session id
 * and the activity time change together. LogEvent moves the activity time forward, which is what
 * postpones the next idle reset.
 */
#include "services/analytics/LocalPaxSdk.h"

#include <random>

namespace farmshop {
namespace {

constexpr std::size_t kUserIdLength = 64;
constexpr std::size_t kSessionIdLength = 32;

std::string RandomId(std::size_t length) {
    static constexpr std::string_view kCharacters = "0123456789abcdefghijklmnopqrstuvwxyz";
    std::random_device device;
    // Both bounds are inclusive, hence the size less one: indexes 0 to 35 for 36 characters.
    std::uniform_int_distribution<std::size_t> pick(0, kCharacters.size() - 1);
    std::string id(length, '0');
    for (char& character : id) {
        character = kCharacters[pick(device)];
    }
    return id;
}

// Takes the first "name" entry that holds text, and gives an empty name when there is none; the
// entry also stays among the stored values.
std::string EventName(const PaxParameters& parameters) {
    for (const auto& [key, value] : parameters) {
        if (key == "name" && std::holds_alternative<std::string>(value)) {
            return std::get<std::string>(value);
        }
    }
    return {};
}

}  // namespace

LocalPaxSdk::LocalPaxSdk(engine::EventStore& store, PaxOptions options, Clock clock)
    : _store(store),
      _options(std::move(options)),
      _clock(std::move(clock)),
      _userId(store.Setting(std::string(UserIdSetting))) {
    if (_userId.empty()) {
        ResetState({});
    } else {
        StartSession();
    }
}

void LocalPaxSdk::LogEvent(const PaxParameters& parameters) {
    _lastActivity = _clock();
    const auto milliseconds =
        std::chrono::duration_cast<std::chrono::milliseconds>(_lastActivity.time_since_epoch());
    _store.Append({.name = EventName(parameters),
                   .values = parameters,
                   .sessionId = _sessionId,
                   .userId = _userId,
                   .unixMilliseconds = milliseconds.count(),
                   .source = std::string(Source)});
}

void LocalPaxSdk::AllowSendSensitiveData(bool allowed) {
    _store.SetSetting(std::string(SensitiveDataSetting), allowed ? "1" : "0");
}

void LocalPaxSdk::ResetSession(int minutes) {
    // The limit itself counts as idle: with 30 minutes and a last event at 10:00:00, 10:29:59
    // keeps the session and 10:30:00 replaces it.
    if (_clock() - _lastActivity >= std::chrono::minutes(minutes)) {
        StartSession();
    }
}

void LocalPaxSdk::ResetState(const std::string& userId) {
    _userId = userId.empty() ? RandomId(kUserIdLength) : userId;
    // Saved so that the next run's constructor picks up this id instead of drawing another.
    _store.SetSetting(std::string(UserIdSetting), _userId);
    StartSession();
}

void LocalPaxSdk::StartSession() {
    _sessionId = RandomId(kSessionIdLength);
    _lastActivity = _clock();
}

}  // namespace farmshop
