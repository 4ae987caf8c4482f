#pragma once
// Starts the analytics hub from the root, at the place the game's own analytics start-up takes
// among the entry points: the ORB back end is registered with the hub (which initialises it with
// the consent of the moment) and the installation event goes out, which also starts the ping.
#include "services/analytics/OrbAnalyticsService.h"
#include "services/analytics/TesselAnalytics.h"

namespace farmshop {

class AnalyticsStartup {
public:
    AnalyticsStartup(TesselAnalytics& hub, OrbAnalyticsService& orb) : _hub(hub), _orb(orb) {}

    void Initialize() {
        _hub.RegisterAnalytics(_orb);
        _hub.SendInstallationEvent();
    }

private:
    TesselAnalytics& _hub;
    OrbAnalyticsService& _orb;
};

}  // namespace farmshop
