#pragma once
// Turns the game's first-time tutorial progress into analytics events. One per process: the
// first made becomes the instance and its object outlives scene loads; a later one removes itself.
//
//   object.AddComponent<CustomEventManager>();   // the scene's scope injects the hub
//   if (CustomEventManager* events = CustomEventManager::Instance()) {
//       events->SendFTUEStepFinished(completedSteps);
//   }
#include "engine/core/Component.h"
#include "engine/core/LifetimeScope.h"

namespace farmshop {

class TesselAnalytics;

class CustomEventManager final : public engine::Component, public engine::Injectable {
public:
    // None until one has been made, and none again once it is destroyed.
    static CustomEventManager* Instance();

    // Without a hub in the scope (a scene built without the root's services) it sends nothing.
    void Inject(engine::LifetimeScope& scope) override;
    // `step` is the number of tutorial steps completed so far.
    void SendFTUEStepFinished(int step);

protected:
    void Awake() override;

private:
    TesselAnalytics* _hub = nullptr;
};

}  // namespace farmshop
