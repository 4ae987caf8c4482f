#pragma once
// What every consent service tells the consent manager: whether it is ready, which consents its
// answer counts towards, the answer, and whether it has a question to show the player now.
#include <optional>
#include <string>

#include "engine/core/Event.h"

namespace farmshop {

class IConsentService {
public:
    virtual ~IConsentService() = default;

    virtual std::string Name() const = 0;
    virtual bool IsInitialized() const = 0;
    virtual bool IsDataConsentService() const = 0;
    virtual bool IsAdsConsentService() const = 0;
    virtual bool ShowInConsentFlow() const = 0;
    virtual std::optional<bool> HasConsent() const = 0;
    virtual bool HasConsentToShow() const = 0;
    // Shows the question; ConsentHidden must follow once it is answered or closed.
    virtual void ShowConsent() = 0;

    engine::Event<> Initialized;
    engine::Event<> ConsentChange;
    engine::Event<IConsentService&> ConsentShown;
    engine::Event<IConsentService&> ConsentHidden;
};

}  // namespace farmshop
