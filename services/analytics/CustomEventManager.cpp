/*
 * Logs tutorial steps to the analytics hub through one process-wide instance, which Awake
 * registers in a static handle and Instance hands out; steps are logged only after Inject has
 * supplied a hub.
 */
#include "services/analytics/CustomEventManager.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/World.h"
#include "services/analytics/TesselAnalytics.h"

namespace farmshop {
namespace {

// A handle rather than a pointer, so the instance of a torn-down world reads as gone.
engine::Ref<CustomEventManager>& Current() {
    static engine::Ref<CustomEventManager> current;
    return current;
}

}  // namespace

CustomEventManager* CustomEventManager::Instance() {
    return Current().Get();
}

void CustomEventManager::Awake() {
    GetWorld().DontDestroyOnLoad(GetGameObject());
    // The handle tests false once its component is gone, so a new world's manager can take the
    // place.
    if (Current()) {
        GetWorld().Destroy(*this);
        return;
    }
    Current() = *this;
}

void CustomEventManager::Inject(engine::LifetimeScope& scope) {
    _hub = scope.TryResolve<TesselAnalytics>();
}

void CustomEventManager::SendFTUEStepFinished(int step) {
    if (_hub == nullptr) {
        return;
    }
    // Step 3 is logged as the event end with st1 gameplay, st2 ftue and step 3.
    _hub->LogEvent("end", {{"st1", std::string("gameplay")},
                           {"st2", std::string("ftue")},
                           {"step", static_cast<std::int32_t>(step)}});
}

}  // namespace farmshop
