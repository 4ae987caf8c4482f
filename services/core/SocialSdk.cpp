/*
 * Logs and sets the flag on the first Init; later calls return at once.
 */
#include "services/core/SocialSdk.h"

#include "engine/core/Log.h"

namespace farmshop {

void SocialSdk::Init() {
    if (_initialized) {
        return;
    }
    _initialized = true;
    engine::Log::Info("[SocialSdk] Initialized (no social network on this platform)");
}

}  // namespace farmshop
