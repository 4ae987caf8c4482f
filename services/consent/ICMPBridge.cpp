/*
 * Turns a raw number into a status with a range check, which relies on the enum running without
 * gaps from 0 to 3: 4 or -1 gives Unknown.
 */
#include "services/consent/ICMPBridge.h"

#include "engine/core/Log.h"

namespace farmshop {

CMPConsentStatus CMPConsentStatusFrom(int value, const char* source) {
    if (value < static_cast<int>(CMPConsentStatus::Unknown) ||
        value > static_cast<int>(CMPConsentStatus::NotRequired)) {
        engine::Log::Warning("{} holds {}, which is no consent status; taken as unknown", source,
                             value);
        return CMPConsentStatus::Unknown;
    }
    return static_cast<CMPConsentStatus>(value);
}

}  // namespace farmshop
