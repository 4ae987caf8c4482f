#pragma once
// The contract of an analytics back end, as the hub (TesselAnalytics) drives it: the hub
// registers it, hands it the data consent, and gives it each event with its prepared parameters,
// or keeps the event for it while it is not ready to send.
//
//   class MyBackend : public IAnalytics { ... };
//   hub.RegisterAnalytics(backend);      // Initialize(consent) follows at once
//
// Parameters are typed values under text keys. A value may be missing (std::monostate) or of a
// type a back end does not take (unsigned 64-bit): each back end converts or drops those itself.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <variant>

#include "engine/core/Event.h"

namespace farmshop {

using AnalyticsValue = std::variant<std::monostate, bool, std::int32_t, std::int64_t, std::uint32_t,
                                    float, double, std::string, std::uint64_t>;
using AnalyticsParameters = std::map<std::string, AnalyticsValue, std::less<>>;

class IAnalytics {
public:
    virtual ~IAnalytics() = default;

    virtual std::string Name() const = 0;
    // The name its stored event cache counts its pages under, the same in every release.
    virtual std::string QualifiedTypeName() const = 0;
    virtual bool IsInitialized() const = 0;
    virtual bool IsReadyToSendEvents() const = 0;
    virtual bool IsDefaultAnalytics() const = 0;
    virtual bool CanReceivePingEvents() const = 0;

    // `consent` is the combined data consent; none while it is not yet determined.
    virtual void Initialize(std::optional<bool> consent) = 0;
    virtual void OnConsentChanged(bool isConsentGiven) = 0;
    virtual void OnConsentFlowEnd() = 0;
    // The map is the hub's one object for this event, shared with the other services.
    virtual void SendEvent(const std::string& name, AnalyticsParameters& parameters) = 0;
    virtual void ForceSendBatchedEvents() = 0;

    engine::Event<> Initialized;
    engine::Event<> ReadyToSendEvents;
};

}  // namespace farmshop
