#pragma once
// The native analytics SDK as the ORB service drives it: a session-keeping logger of typed
// events. LocalPaxSdk is the one this game ships; tests put a recording one in its place.
//
//   std::unique_ptr<IPaxSdk> pax = makeSdk({.projectId = "farmshop", .sku = "farmshop"});
//   pax->LogEvent({{"name", std::string("ping")}, {"st1", std::string("focus")}});
//
// The event's name travels as its "name" value. Values are bool, 32- or 64-bit integers, doubles
// or texts only; whatever else a caller has is converted before it gets here.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/storage/EventStore.h"

namespace farmshop {

using PaxValue = engine::EventValue;
using PaxParameters = std::vector<std::pair<std::string, PaxValue>>;

struct PaxOptions {
    std::string projectId;
    std::string sku;
    bool debugMode = false;
    std::string platformOverride;
};

class IPaxSdk {
public:
    virtual ~IPaxSdk() = default;

    virtual bool Initialized() const = 0;
    // The user's id stays the same across runs; the session's changes on a reset.
    virtual std::string UserId() const = 0;
    virtual std::string SessionId() const = 0;
    virtual void LogEvent(const PaxParameters& parameters) = 0;
    virtual void AllowSendSensitiveData(bool allowed) = 0;
    virtual void UpdateTrackingConsent() = 0;
    // A new session when the current one has been idle for at least `minutes`.
    virtual void ResetSession(int minutes) = 0;
    // Another user id (empty: a new one of the SDK's choosing), in a new session.
    virtual void ResetState(const std::string& userId) = 0;
    virtual void ForceSerialize() = 0;
};

}  // namespace farmshop
