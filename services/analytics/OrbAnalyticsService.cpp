/*
 * Adapts the hub's loosely typed events to the narrower set of values the Pax SDK takes, and
 * manages that SDK's lifetime. Initialize creates the SDK, and Dispose, run on application quit or
 * destruction, releases it; in between, SendEvent fills gaps in the parameters, converts them and
 * logs the event. Forced sends are merged into one call on the next frame. Regaining focus may
 * start a new session, which is announced through SessionReset.
 */
#include "services/analytics/OrbAnalyticsService.h"

#include <cmath>
#include <regex>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "services/core/CurrentBuildConfig.h"
#include "services/core/IntervalManager.h"

namespace farmshop {
namespace {

// Joins several lambdas into one callable so that std::visit picks the one matching the held type;
// the guide below it deduces the lambda types.
template <class... Handlers>
struct Overloaded : Handlers... {
    using Handlers::operator()...;
};
template <class... Handlers>
Overloaded(Handlers...) -> Overloaded<Handlers...>;

// The converted value, or none when the entry is dropped.
std::optional<PaxValue> ConvertValue(const std::string& key, const AnalyticsValue& value) {
    const auto nan = [&key] {
        engine::Log::Warning("Parameter {} of double type contains a NaN value, removing...", key);
        return std::nullopt;
    };
    // The handlers spell out the same return type because std::visit requires all of them to
    // agree.
    return std::visit(
        Overloaded{
            [&](std::monostate) -> std::optional<PaxValue> {
                engine::Log::Warning("Parameter {} contains a null value, removing...", key);
                return std::nullopt;
            },
            [](bool held) -> std::optional<PaxValue> { return held; },
            [](std::int32_t held) -> std::optional<PaxValue> { return held; },
            [](std::int64_t held) -> std::optional<PaxValue> { return held; },
            [](std::uint32_t held) -> std::optional<PaxValue> {
                // PaxValue has no unsigned type, and 4294967295 would not fit a signed 32-bit
                // integer, so the value is widened.
                return static_cast<std::int64_t>(held);
            },
            [&](float held) -> std::optional<PaxValue> {
                if (std::isnan(held)) {
                    return nan();
                }
                return static_cast<double>(held);
            },
            [&](double held) -> std::optional<PaxValue> {
                if (std::isnan(held)) {
                    return nan();
                }
                return held;
            },
            [&](const std::string& held) -> std::optional<PaxValue> {
                if (held.empty()) {
                    engine::Log::Warning(
                        "Parameter {} of string type contains a null or empty value, removing...",
                        key);
                    return std::nullopt;
                }
                return held;
            },
            [&](std::uint64_t held) -> std::optional<PaxValue> {
                engine::Log::Warning("Parameter {} is of unsupported type, converting to string...",
                                     key);
                // The upper half of the unsigned 64-bit range does not fit a signed one, so text
                // keeps the exact digits.
                return std::to_string(held);
            },
        },
        value);
}

// Unsigned 64-bit is not accepted here, so such a "value" entry is dropped, while under other keys
// it is turned into text.
bool IsWholeNumber(const AnalyticsValue& value) {
    return std::holds_alternative<std::int32_t>(value) ||
           std::holds_alternative<std::int64_t>(value) ||
           std::holds_alternative<std::uint32_t>(value);
}

}  // namespace

OrbAnalyticsService::OrbAnalyticsService(engine::World& world, Settings settings)
    : _world(world), _settings(std::move(settings)) {}

OrbAnalyticsService::~OrbAnalyticsService() {
    // A pending SendBatch is bound to this object and must not run after it is gone.
    if (_shouldForceSendEvents) {
        IntervalManager::CancelDelayedAction(this, &OrbAnalyticsService::SendBatch);
    }
    Dispose();
}

void OrbAnalyticsService::Initialize(std::optional<bool> consent) {
    if (IsInitialized()) {
        return;
    }
    if (!_settings.config) {
        engine::Log::Error("OrbAnalyticsConfig not found in Resources folder.");
        return;
    }
    const CurrentBuildConfig* build = CurrentBuildConfig::ConfigInstance();
    if (build == nullptr) {
        engine::Log::Error("CurrentBuildConfig is null.");
        return;
    }
    const std::string environment = build->GetEnvironmentVariable("ORBEnvironment").value_or("");
    // An unset variable turns debug mode on just as "development" does; another value, such as
    // "production", leaves it off.
    const bool debugMode = environment.empty() || environment == "development";
    _orb = _settings.makeSdk(
        {_settings.config->projectId, _settings.config->sku, debugMode, std::string()});
    // Gives ResetSession a starting id to compare with, so a first call that keeps the session
    // raises nothing.
    _oldSessionId = SessionId();
#ifndef NDEBUG
    engine::Log::Info("UserID: {} | SessionID: {}", UserId(), SessionId());
#endif
    _quitSubscription = _world.ApplicationQuitEvent.Subscribe([this] { Dispose(); });
    // With consent undetermined the SDK's setting is left as it is. This has to follow the SDK's
    // creation, since OnConsentChanged refuses to work without it.
    if (consent) {
        OnConsentChanged(*consent);
    }
    if (PauseManager* pause = PauseManager::Instance(_world)) {
        _pauseManager = *pause;
        _focusSubscription = pause->OnApplicationFocusChange.Subscribe(
            [this](bool hasFocus) { OnApplicationFocus(hasFocus); });
    }
    // Raised last, so that handlers which send events straight away find the SDK, consent and
    // subscriptions in place.
    Initialized.Raise();
    ReadyToSendEvents.Raise();
}

void OrbAnalyticsService::OnConsentChanged(bool isConsentGiven) {
    if (!IsInitialized()) {
        engine::Log::Error("ORB service isn't initialized.");
        return;
    }
    _orb->AllowSendSensitiveData(isConsentGiven);
    _orb->UpdateTrackingConsent();
}

void OrbAnalyticsService::SendEvent(const std::string& eventName, AnalyticsParameters& parameters) {
    if (!_orb) {
        return;  // the hub sends only while ready; a direct caller after quit lands here
    }
    // The event name replaces an existing "name", whereas try_emplace below keeps values already
    // given and only fills gaps. The map is shared, so these additions stay visible to whoever
    // uses it next.
    parameters["name"] = eventName;
    parameters.try_emplace("axgroup", std::string("0"));
    parameters.try_emplace("is_tester", false);
    parameters.try_emplace("environment", std::string("production"));
    parameters.try_emplace("online", false);
    parameters.try_emplace("server_id", UserId());
    _orb->LogEvent(ConvertParameters(parameters));
}

void OrbAnalyticsService::ForceSendBatchedEvents() {
    // The flag marks a send already scheduled: three calls in one frame lead to one SendBatch.
    if (_shouldForceSendEvents) {
        return;
    }
    _shouldForceSendEvents = true;
    IntervalManager::NextFrame(this, &OrbAnalyticsService::SendBatch);
}

std::string OrbAnalyticsService::UserId() const {
    return IsInitialized() ? _orb->UserId() : std::string();
}

std::string OrbAnalyticsService::SessionId() const {
    return IsInitialized() ? _orb->SessionId() : std::string();
}

void OrbAnalyticsService::ResetSession(int minutes) {
    if (!_orb) {
        return;
    }
    _orb->ResetSession(minutes);
    const std::string sessionId = SessionId();
    // The SDK does not report whether it started a session, so a changed id is the sign of it.
    if (sessionId == _oldSessionId) {
        return;
    }
    // Updated before the event is raised, so a handler that calls ResetSession again compares with
    // the current session.
    _oldSessionId = sessionId;
#ifndef NDEBUG
    engine::Log::Info("ORB session reset, new SessionID: {}", sessionId);
#endif
    SessionReset.Raise();
}

void OrbAnalyticsService::ResetUserIdAndReInit(const std::string& newUserId) {
    // An empty id skips the checks and asks the SDK to choose one. A given id must have the exact
    // length and hold nothing but 0-9 and a-z; a single capital or dash is enough to refuse it,
    // leaving the current id in place.
    if (!newUserId.empty()) {
        if (newUserId.size() != static_cast<std::size_t>(UserIDLength)) {
            engine::Log::Error("New UserID should have a length of {}", UserIDLength);
            return;
        }
        static const std::regex forbidden("[^a-z0-9]+");
        if (std::regex_search(newUserId, forbidden)) {
            engine::Log::Error("New UserID should contain only numbers and lowercase letters");
            return;
        }
    }
    if (!_orb) {
        engine::Log::Error("ORB service isn't initialized.");
        return;
    }
    _orb->ResetState(newUserId);
}

PaxParameters OrbAnalyticsService::ConvertParameters(const AnalyticsParameters& input) {
    const auto value = input.find("value");
    // Only the "value" key has this stricter rule: 3 passes, while 2.5 or the text "3" is left out
    // and the rest of the event still goes.
    const bool dropValue = value != input.end() && !IsWholeNumber(value->second);
    if (dropValue) {
        engine::Log::Warning("Value parameter could be only int/long/uint type.");
    }
    PaxParameters converted;
    for (const auto& [key, held] : input) {
        if (dropValue && key == "value") {
            continue;
        }
        // Entries without a usable value are skipped one by one; the others keep the map's key
        // order.
        if (std::optional<PaxValue> kept = ConvertValue(key, held)) {
            converted.emplace_back(key, std::move(*kept));
        }
    }
    return converted;
}

void OrbAnalyticsService::OnApplicationFocus(bool hasFocus) {
    if (hasFocus && IsInitialized()) {
        ResetSession(MinutesToResetSessionId);
    }
}

void OrbAnalyticsService::SendBatch() {
    // Cleared even when the SDK is gone, so a later forced send can be scheduled again.
    _shouldForceSendEvents = false;
    if (_orb) {
        _orb->ForceSerialize();
    }
}

void OrbAnalyticsService::Dispose() {
    // A non-zero id means Initialize got as far as subscribing; zeroing it makes a second call,
    // from the destructor after a quit, skip this part.
    if (_quitSubscription != 0) {
        _world.ApplicationQuitEvent.Unsubscribe(_quitSubscription);
        if (PauseManager* pause = _pauseManager.Get()) {
            pause->OnApplicationFocusChange.Unsubscribe(_focusSubscription);
        }
        _quitSubscription = 0;
        _focusSubscription = 0;
    }
    // From here SendEvent and ResetSession return early.
    _orb.reset();
}

}  // namespace farmshop
