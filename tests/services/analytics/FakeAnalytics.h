/*
 * Stands in for a real back end under the hub: each call the hub makes is written to a public list
 * or counter that the test reads afterwards. What it answers about itself comes from the flags,
 * which a test gives at construction and may change later. BecomeReady plays the moment when a
 * slow back end comes up.
 */
#pragma once
// A back end that records what the hub gives it, ready or not as a test sets it.
#include <optional>
#include <string>
#include <vector>

#include "services/analytics/IAnalytics.h"

namespace farmshop {

struct SentEvent {
    std::string name;
    AnalyticsParameters parameters;
};

class FakeAnalytics final : public IAnalytics {
public:
    struct Flags {
        std::string name = "Fake";
        bool ready = true;
        bool isDefault = true;
        bool ping = true;
    };

    explicit FakeAnalytics(Flags given) : flags(std::move(given)) {}

    std::string Name() const override { return flags.name; }
    std::string QualifiedTypeName() const override { return "Tests." + flags.name; }
    // One flag drives both answers, so a fake is never initialised without also being ready to
    // send.
    bool IsInitialized() const override { return flags.ready; }
    bool IsReadyToSendEvents() const override { return flags.ready; }
    bool IsDefaultAnalytics() const override { return flags.isDefault; }
    bool CanReceivePingEvents() const override { return flags.ping; }

    // Kept as an optional, so that a start without an answer can be told from one with a refusal.
    void Initialize(std::optional<bool> consent) override { initializedWith.push_back(consent); }
    void OnConsentChanged(bool isConsentGiven) override { consents.push_back(isConsentGiven); }
    void OnConsentFlowEnd() override { ++flowEnds; }
    void SendEvent(const std::string& name, AnalyticsParameters& parameters) override {
        // The parameters are copied, because the caller owns the map and may change it after the
        // call.
        sent.push_back({name, parameters});
    }
    void ForceSendBatchedEvents() override { ++forcedSends; }

    void BecomeReady() {
        // The flag is set before the event is raised, so a listener that checks
        // IsReadyToSendEvents from inside it hears true.
        flags.ready = true;
        ReadyToSendEvents.Raise();
    }
    std::vector<std::string> SentNames() const {
        std::vector<std::string> names;
        for (const SentEvent& event : sent) {
            names.push_back(event.name);
        }
        return names;
    }

    Flags flags;
    std::vector<std::optional<bool>> initializedWith;
    std::vector<bool> consents;
    std::vector<SentEvent> sent;
    int flowEnds = 0;
    int forcedSends = 0;
};

}  // namespace farmshop
